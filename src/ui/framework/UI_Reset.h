#pragma once
// The reset dialog: it takes one reset at a time, writes its report line, re-tests the connection
// (not for NO_INTERNET and SLOW_INTERNET), stops the running game when the error has a message
// and restarts the game through its button.
//
// An error without a message presses the button at once. Headless there is no one to press it:
// with `pressButtonAtOnce` (the client sets it) an error with a button goes on as if it were
// pressed; otherwise the dialog waits for BtnClicked_Button. An error with a message but no button
// (RELOADALLCHARTS, UNSUPPORTED_DEVICE) leaves the game stopped, as the dialog would stay up.
//
// The dialog shows the texts of KVRTErrors in `labelMessage` and `labelButton`; `groupError` and
// `groupButton` are active exactly when there is a message or a button. The first dialog becomes
// the instance, survives scene loads and starts hidden; a later one destroys itself.
#include <optional>
#include <string>

#include "core/SplashError.h"
#include "engine/Behaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class ErrorCode;
namespace Engine {
class Camera;
class Canvas;
class GameObject;
class Text;
}  // namespace Engine

class UI_Reset : public Engine::Behaviour {
  KVRT_TYPE(UI_Reset, Engine::Behaviour, "UI_Reset")
  KVRT_MEMBERS(UI_Reset)

 public:
  static UI_Reset* instance() { return _instance.get(); }
  // A reset is being checked or presented.
  static bool resetPopup() { return resetPopup_; }

  void Reset(SplashError error, ErrorCode& code);
  // The text is ignored; the code is "No error".
  void Reset(SplashError error, const std::string& ignored);
  // The dialog's button: clears the recorded error, destroys the dialog and restarts the game.
  void BtnClicked_Button();

  // Whether errors with a button press it without waiting (the headless client).
  inline static bool pressButtonAtOnce = false;

  // The recorded error; none when idle.
  const std::optional<SplashError>& resetError() const { return resetError_; }
  const ErrorCode* resetErrorCode() const { return resetErrorCode_; }

  // Enables the canvas (and camera) / disables them and deactivates both groups.
  void Show();
  void Hide();
  bool IsShown() const { return shown_; }

  Engine::Ref<Engine::GameObject> groupError, groupButton;
  Engine::Ref<Engine::Text> labelMessage, labelButton;

  // Builds a dialog in code (canvas, message and button groups with their labels), kept across
  // scene loads; it becomes the instance unless one exists.
  static UI_Reset* Build();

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
  Engine::Routine HookUpCamera();
  Engine::Canvas* DialogCanvas();
  Engine::Camera* DialogCamera();
  void Present();

  inline static Engine::Ref<UI_Reset> _instance;
  inline static bool resetPopup_ = false;
  std::optional<SplashError> resetError_;
  ErrorCode* resetErrorCode_ = nullptr;
  Engine::Ref<Engine::Canvas> _canvas;
  Engine::Ref<Engine::Camera> _camera;
  bool shown_ = false;
};
