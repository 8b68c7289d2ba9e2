#pragma once
// Moves a window's content up while a keyboard covers the bottom of the screen. A keyboard counts
// as showing while the keyboard manager is open and (the custom keyboard is offered or the content
// follows the keyboard's height), while the phrase-chat window exists and the content follows the
// keyboard's height, or while the platform's touch-screen keyboard shows. Then the target is the
// shown layout's background height in the main UI root's units (600 without a built layout or a
// root) when following the keyboard's height, else the local y of `transformTopAnchor`. Once no
// keyboard has shown for 0.25 s the target is 0; before that nothing moves. Each frame a new tween
// of `duration` moves the object's local y to the target. Fields under it with `forceIOSKeyboard`
// never use the game's own widget.
#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class Transform;
}

class UI_TweenForKeyboard : public SceneBehaviour {
  KVRT_TYPE(UI_TweenForKeyboard, SceneBehaviour, "UI_TweenForKeyboard")
  KVRT_MEMBERS(UI_TweenForKeyboard)

 public:
  static constexpr float kReturnDelay = 0.25f;
  static constexpr float kDefaultKeyboardHeight = 600;

  UI_TweenForKeyboard() = default;
  UI_TweenForKeyboard(const UI_TweenForKeyboard&) = default;

  bool forceIOSKeyboard = false;
  float duration = 0.5f;
  Engine::Ref<Engine::Transform> transformTopAnchor;
  bool tweenToKeyboardHeight = false;
  // The platform's touch-screen keyboard shows (the device layer sets it).
  inline static bool touchScreenKeyboardVisible = false;

  bool KeyboardShowing() const;
  // The local y the content moves to this frame, or none while the keyboard has just gone.
  bool Target(float& y) const;
  bool tweening() const { return _tween; }

 protected:
  void Update() override;

 private:
  float KeyboardHeight() const;
  bool _tween = false;
  double _lastTweenTime = -1;
};
