#include "ui/framework/UI_Reset.h"

#include <exception>
#include <memory>

#include "core/Core.h"
#include "core/CoreBaseImpl.h"
#include "core/ErrorCode.h"
#include "core/SplashCore.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "data/CoreChartDataManager.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "net/connection/NetworkManager.h"
#include "ui/framework/KVRTWindowManager.h"
#include "util/core/CoreSharedUtils.h"

void UI_Reset::Awake() { _instance = this; }

void UI_Reset::OnDestroy() {
  // A dialog that is gone presents nothing: it blocks no later reset.
  if (_instance.get() == this) {
    _instance = nullptr;
    resetPopup_ = false;
  }
}

bool UI_Reset::HasMessage(SplashError error) {
  return error != SplashError::NONE && error != SplashError::FORCE_RESET;
}

bool UI_Reset::HasButton(SplashError error) {
  return HasMessage(error) && error != SplashError::RELOADALLCHARTS && error != SplashError::UNSUPPORTED_DEVICE;
}

void UI_Reset::Reset(SplashError error, ErrorCode& code) {
  Dbg::Report(std::string("Reset. splash error: ") + ToString(error) + ". error code: " + code.ToString(true));
  if (resetError_ && *resetError_ != SplashError::NONE) return;
  if (resetPopup_) {
    Dbg::LogError("Attempting to reset during a reset");
    return;
  }
  resetPopup_ = true;
  resetError_ = error;
  resetErrorCode_ = &code;
  StartCoroutine(CheckAndPresent());
}

Engine::Routine UI_Reset::CheckAndPresent() {
  if (*resetError_ != SplashError::NO_INTERNET && *resetError_ != SplashError::SLOW_INTERNET) {
    auto connected = std::make_shared<bool>(false);
    auto done = std::make_shared<bool>(false);
    auto answer = [connected, done](bool ok) {
      *connected = ok;
      *done = true;
    };
    if (GCR* gcr = GCR::instance())
      gcr->StartCoroutine(CoreSharedUtils::InternetConnected(answer));
    else
      co_yield CoreSharedUtils::InternetConnected(answer);
    while (!*done) co_yield nullptr;
    const auto& source = CoreSharedUtils::Env().globalSettings;
    const auto settings = source ? source() : std::nullopt;
    if (!*connected && !(settings && settings->chartAllowOfflineMode)) {
      resetError_ = SplashError::NO_INTERNET;
      resetErrorCode_ = &ErrorCode::NoInternet();
    }
  }
  Present();
}

void UI_Reset::Present() {
  KVRTWindowManager::ClearPopupQueue();
  const SplashError error = resetError_.value_or(SplashError::NONE);
  if (HasMessage(error)) {
    NetworkManager::Logout();
    if (Core* core = Core::instance()) core->StopAllCoroutines();
    if (SplashCore* splash = SplashCore::instance()) splash->StopAllCoroutines();
    if (GCR* gcr = GCR::InstanceIfExists()) gcr->StopAllCoroutines();
  }
  if (!HasMessage(error) || (pressButtonAtOnce && HasButton(error))) {
    BtnClicked_Button();
    return;
  }
  if (!HasButton(error)) Dbg::LogError(std::string("Reset: the game stays stopped for ") + ToString(error));
}

void UI_Reset::BtnClicked_Button() {
  const SplashError error = resetError_.value_or(SplashError::NONE);
  if (error == SplashError::WRONG_VERSION) {
    Engine::Application::OpenURL(CoreSharedUtils::GetAppUpdateURL());
    CoreSharedUtils::CoreReset();
  }
  // The code is shared by every reset that uses it: its sub-code goes once reported.
  if (resetErrorCode_) resetErrorCode_->WithSubCode(std::nullopt);
  resetError_.reset();
  resetErrorCode_ = &ErrorCode::None();
  Engine::Object::Destroy(gameObject());
  if (error == SplashError::CHART_ERROR || error == SplashError::NO_CHARTS) {
    try {
      CoreChartDataManager::ClearCachedCharts();
    } catch (const std::exception& e) {
      Dbg::LogError(std::string("Clearing the cached charts failed: ") + e.what());
    }
  }
  CoreSharedUtils::CoreReset();
  resetPopup_ = false;
}
