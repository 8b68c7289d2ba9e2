/*
 * Takes a reset from the first report to the restart. Reset records the error and its code,
 * CheckAndPresent waits for the connection answer and may replace the error, Present fills the
 * dialog and stops the game's coroutines, and BtnClicked_Button clears the record and restarts.
 * The record belongs to the dialog, while the flag for a running reset is shared by the class. The
 * coroutines of this chain run on the dialog itself, so stopping those of the cores and GCR does
 * not cut it off.
 */
#include "ui/framework/UI_Reset.h"

#include <exception>
#include <memory>
#include <utility>

#include "core/Core.h"
#include "core/CoreBaseImpl.h"
#include "core/ErrorCode.h"
#include "core/SplashCore.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "data/CoreChartDataManager.h"
#include "engine/Application.h"
#include "engine/BundleTypes.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGraphic.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "net/connection/NetworkManager.h"
#include "ui/framework/KVRTErrors.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/Camera_CanvasUI.h"
#include "util/core/CoreSharedUtils.h"

void UI_Reset::Awake() {
  // A second dialog leaves before it touches the instance. OnDestroy makes the same comparison, so
  // the duplicate's end does not clear the reset flag of the live dialog.
  if (_instance && _instance.get() != this) {
    Engine::Object::Destroy(gameObject());
    return;
  }
  _instance = this;
  // Only a root object is marked here; a dialog placed under a parent shares that parent's
  // lifetime.
  if (!transform()->parent()) Engine::SceneManager::DontDestroyOnLoad(gameObject());
  Hide();
}

// If an instance already exists, Awake marks the new dialog for destruction, yet it is still the
// one returned. Callers that need the live dialog should ask instance().
UI_Reset* UI_Reset::Build() {
  Engine::GameObject* go = Engine::GameObject::Create("UI_Reset");
  Engine::SceneManager::DontDestroyOnLoad(go);
  go->SetActive(false);  // fields first, then it wakes
  Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
  canvas->transform()->SetParent(go->transform(), false);
  Engine::EnsureRectTransform(canvas)->SetSizeDelta({1280, 720});
  canvas->AddComponent<Engine::Canvas>()->sortingOrder = 1100;
  canvas->AddComponent<Engine::GraphicRaycaster>();
  // Makes a group under the canvas with one text label inside, and returns both so that the fields
  // can be filled below.
  auto group = [canvas](const char* name, const char* labelName) {
    Engine::GameObject* g = Engine::GameObject::Create(name);
    g->transform()->SetParent(canvas->transform(), false);
    Engine::EnsureRectTransform(g);
    Engine::GameObject* label = Engine::GameObject::Create(labelName);
    label->transform()->SetParent(g->transform(), false);
    Engine::EnsureRectTransform(label);
    return std::pair<Engine::GameObject*, Engine::Text*>(g, label->AddComponent<Engine::Text>());
  };
  auto [error, message] = group("groupError", "labelMessage");
  auto [button, buttonLabel] = group("groupButton", "labelButton");
  button->AddComponent<Engine::Image>();
  auto* dialog = go->AddComponent<UI_Reset>();
  dialog->groupError = error;
  dialog->groupButton = button;
  dialog->labelMessage = message;
  dialog->labelButton = buttonLabel;
  // Awake runs here and calls Hide, which needs groupError and groupButton to be set already to
  // deactivate them.
  go->SetActive(true);
  return dialog;
}

// The canvas is looked up once and kept; a failed lookup is not remembered, so the next call
// searches again. DialogCamera works the same way.
Engine::Canvas* UI_Reset::DialogCanvas() {
  if (!_canvas) _canvas = gameObject()->GetComponentInChildren<Engine::Canvas>(true);
  return _canvas.get();
}

Engine::Camera* UI_Reset::DialogCamera() {
  if (!_camera) _camera = gameObject()->GetComponentInChildren<Engine::Camera>(true);
  return _camera.get();
}

// Leaves the two groups alone: which of them appear depends on the error's texts, and Present
// decides that.
void UI_Reset::Show() {
  if (Engine::Camera* cam = DialogCamera()) cam->SetEnabled(true);
  if (Engine::Canvas* canvas = DialogCanvas()) canvas->SetEnabled(true);
  shown_ = true;
}

void UI_Reset::Hide() {
  if (Engine::Camera* cam = DialogCamera()) cam->SetEnabled(false);
  if (Engine::Canvas* canvas = DialogCanvas()) canvas->SetEnabled(false);
  if (groupError) groupError->SetActive(false);
  if (groupButton) groupButton->SetActive(false);
  shown_ = false;
}

void UI_Reset::Reset(SplashError error, const std::string& /*ignored*/) { Reset(error, ErrorCode::None()); }

// Waits frame by frame for the UI camera, apart from CheckAndPresent, so a camera that comes late
// does not hold back the dialog. Without a camera or canvas nothing is changed.
Engine::Routine UI_Reset::HookUpCamera() {
  while (!Camera_CanvasUI::instance()) co_yield nullptr;
  Engine::Canvas* canvas = DialogCanvas();
  if (Engine::Camera* cam = Camera_CanvasUI::instance()->cachedCamera.get(); cam && canvas) canvas->worldCamera = cam;
}

void UI_Reset::OnDestroy() {
  // A dialog that is gone presents nothing: it blocks no later reset.
  if (_instance.get() == this) {
    _instance = nullptr;
    resetPopup_ = false;
  }
}

// By the texts: an error without a built-in message (NONE, FORCE_RESET and anything unlisted)
// shows nothing and restarts at once.
bool UI_Reset::HasMessage(SplashError error) {
  return !KVRTErrors::BuiltIn(error, Engine::SystemLanguage::English).message.empty();
}

bool UI_Reset::HasButton(SplashError error) {
  return !KVRTErrors::BuiltIn(error, Engine::SystemLanguage::English).button.empty();
}

// Keeps the address of `code` until the button is handled, so the object must outlive the
// connection check and the wait for the press. The report line comes before the guards, so refused
// resets are reported too.
void UI_Reset::Reset(SplashError error, ErrorCode& code) {
  Dbg::Report(std::string("Reset. splash error: ") + ToString(error) + ". error code: " + code.ToString(true));
  // A reset is dropped silently while this dialog holds a real error. With NONE recorded, the flag
  // below refuses it and logs that.
  if (resetError_ && *resetError_ != SplashError::NONE) return;
  if (resetPopup_) {
    Dbg::LogError("Attempting to reset during a reset");
    return;
  }
  resetPopup_ = true;
  resetError_ = error;
  resetErrorCode_ = &code;
  StartCoroutine(HookUpCamera());
  StartCoroutine(CheckAndPresent());
}

// Needs resetError_ to be set, which Reset does before starting it.
Engine::Routine UI_Reset::CheckAndPresent() {
  if (*resetError_ != SplashError::NO_INTERNET && *resetError_ != SplashError::SLOW_INTERNET) {
    // The callback holds its own shares of both flags, so they stay valid if the answer arrives
    // after this coroutine is gone.
    auto connected = std::make_shared<bool>(false);
    auto done = std::make_shared<bool>(false);
    auto answer = [connected, done](bool ok) {
      *connected = ok;
      *done = true;
    };
    // With a GCR the test runs there and the loop below polls for its answer; otherwise this
    // coroutine runs it in place.
    if (GCR* gcr = GCR::instance())
      gcr->StartCoroutine(CoreSharedUtils::InternetConnected(answer));
    else
      co_yield CoreSharedUtils::InternetConnected(answer);
    while (!*done) co_yield nullptr;
    const auto& source = CoreSharedUtils::Env().globalSettings;
    const auto settings = source ? source() : std::nullopt;
    // Missing settings count as offline mode not allowed. For example, CHART_ERROR without a
    // connection becomes NO_INTERNET, and the button then leaves the cached charts alone because
    // it reads the replaced error.
    if (!*connected && !(settings && settings->chartAllowOfflineMode)) {
      resetError_ = SplashError::NO_INTERNET;
      resetErrorCode_ = &ErrorCode::NoInternet();
    }
  }
  Present();
}

void UI_Reset::Present() {
  const SplashError error = resetError_.value_or(SplashError::NONE);
  const ResetTexts texts = KVRTErrors::For(error);
  if (labelMessage) labelMessage->SetText(texts.message);
  if (labelButton) labelButton->SetText(texts.button);
  transform()->SetAsLastSibling();
  Show();
  if (groupError) groupError->SetActive(!texts.message.empty());
  if (groupButton) groupButton->SetActive(!texts.button.empty());
  if (!texts.message.empty()) Dbg::Log("Reset dialog: " + texts.message);
  KVRTWindowManager::ClearPopupQueue();
  // HasMessage goes by the English text, so the choice to stop the game does not depend on what
  // the labels display. By now a connection test run on GCR has answered, so stopping its
  // coroutines cannot leave CheckAndPresent waiting.
  if (HasMessage(error)) {
    NetworkManager::Logout();
    if (Core* core = Core::instance()) core->StopAllCoroutines();
    if (SplashCore* splash = SplashCore::instance()) splash->StopAllCoroutines();
    if (GCR* gcr = GCR::InstanceIfExists()) gcr->StopAllCoroutines();
  }
  // NONE has no message, so it restarts here without waiting, and the game's coroutines were not
  // stopped above.
  if (!HasMessage(error) || (pressButtonAtOnce && HasButton(error))) {
    BtnClicked_Button();
    return;
  }
  if (!HasButton(error)) Dbg::LogError(std::string("Reset: the game stays stopped for ") + ToString(error));
}

void UI_Reset::BtnClicked_Button() {
  // Copied first, because the record is cleared before the chart check further down needs the
  // error.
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
    // A failed clean-up is only logged, so the restart below still happens.
    try {
      CoreChartDataManager::ClearCachedCharts();
    } catch (const std::exception& e) {
      Dbg::LogError(std::string("Clearing the cached charts failed: ") + e.what());
    }
  }
  CoreSharedUtils::CoreReset();
  Hide();
  // Released after the restart call, so this method itself keeps the guard up while CoreReset
  // runs.
  resetPopup_ = false;
}

// ---- member table (what a template sets; the button is bound in code)

Engine::MemberTable UI_Reset::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_Reset>("UI_Reset")
      .Field("groupError", &UI_Reset::groupError)
      .Field("groupButton", &UI_Reset::groupButton)
      .Field("labelMessage", &UI_Reset::labelMessage)
      .Field("labelButton", &UI_Reset::labelButton)
      .Build();
}

KVRT_BUNDLE_COMPONENT(UI_Reset);
