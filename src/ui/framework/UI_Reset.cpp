#include "ui/framework/UI_Reset.h"

#include "core/ErrorCode.h"
#include "core/routines/GCR.h"
#include "core/logging/Dbg.h"
#include "util/core/CoreSharedUtils.h"

void UI_Reset::Awake() { _instance = this; }

void UI_Reset::OnDestroy() {
  if (_instance.get() == this) _instance = nullptr;
}

void UI_Reset::Reset(SplashError error, ErrorCode& code) {
  const std::string report = std::string("Reset. splash error: ") + ToString(error) + ". error code: " + code.ToString(true);
  Dbg::Report(report);
  if (resetError_) return;
  if (resetting_) {
    Dbg::LogError("Attempting to reset during a reset");
    return;
  }
  resetError_ = error;
  resetErrorCode_ = &code;
  if (error == SplashError::NO_INTERNET || error == SplashError::SLOW_INTERNET) {
    if (GCR* gcr = GCR::InstanceIfExists()) gcr->StopAllCoroutines();
  }
}

void UI_Reset::BtnClicked_Reset() {
  resetting_ = true;
  CoreSharedUtils::CoreReset();
}
