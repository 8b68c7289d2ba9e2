#pragma once
// The reset dialog, least form: it takes one reset at a time, reports it, stops the global
// routines for a missing connection, and restarts the game when its button is pressed.
#include <optional>

#include "core/SplashError.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"

class ErrorCode;

class UI_Reset : public Engine::Behaviour {
  KVRT_TYPE(UI_Reset, Engine::Behaviour, "UI_Reset")

 public:
  static UI_Reset* instance() { return _instance.get(); }

  void Reset(SplashError error, ErrorCode& code);
  // The dialog's button: restarts the game.
  void BtnClicked_Reset();

  const std::optional<SplashError>& resetError() const { return resetError_; }
  const ErrorCode* resetErrorCode() const { return resetErrorCode_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  inline static Engine::Ref<UI_Reset> _instance;
  std::optional<SplashError> resetError_;
  const ErrorCode* resetErrorCode_ = nullptr;
  bool resetting_ = false;
};
