#pragma once
// The reset dialog: it takes one reset at a time, writes its report line, re-tests the connection
// (not for NO_INTERNET and SLOW_INTERNET), stops the running game when the error has a message
// and restarts the game through its button.
//
// An error without a message presses the button at once. Headless there is no one to press it:
// with `pressButtonAtOnce` (the client sets it) an error with a button goes on as if it were
// pressed; otherwise the dialog waits for BtnClicked_Button. An error with a message but no button
// (RELOADALLCHARTS, UNSUPPORTED_DEVICE) leaves the game stopped, as the dialog would stay up.
#include <optional>

#include "core/SplashError.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class ErrorCode;

class UI_Reset : public Engine::Behaviour {
  KVRT_TYPE(UI_Reset, Engine::Behaviour, "UI_Reset")

 public:
  static UI_Reset* instance() { return _instance.get(); }
  // A reset is being checked or presented.
  static bool resetPopup() { return resetPopup_; }

  void Reset(SplashError error, ErrorCode& code);
  // The dialog's button: clears the recorded error, destroys the dialog and restarts the game.
  void BtnClicked_Button();

  // Whether errors with a button press it without waiting (the headless client).
  inline static bool pressButtonAtOnce = false;

  // The recorded error; none when idle.
  const std::optional<SplashError>& resetError() const { return resetError_; }
  const ErrorCode* resetErrorCode() const { return resetErrorCode_; }

  static bool HasMessage(SplashError error);
  static bool HasButton(SplashError error);

  // Clears the class-level state (tests).
  static void ResetStatics() {
    resetPopup_ = false;
    pressButtonAtOnce = false;
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Engine::Routine CheckAndPresent();
  void Present();

  inline static Engine::Ref<UI_Reset> _instance;
  inline static bool resetPopup_ = false;
  std::optional<SplashError> resetError_;
  ErrorCode* resetErrorCode_ = nullptr;
};
