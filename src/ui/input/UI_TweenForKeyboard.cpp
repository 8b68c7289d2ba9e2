/*
 * Checks every frame whether a keyboard is showing and, when Target supplies a height, starts a
 * tween of the object's local y toward it. Update stores the answer in _tween and stamps
 * _lastTweenTime before it calls Target, which reads both, so that order matters.
 */
#include "ui/input/UI_TweenForKeyboard.h"

#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/WidgetKit.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/input/KeyboardManager.h"
#include "ui/input/KeyboardWidgets.h"

Engine::MemberTable UI_TweenForKeyboard::MakeMemberTable() {
  using T = UI_TweenForKeyboard;
  return Engine::MemberTableBuilder<T>("UI_TweenForKeyboard")
      .Field("forceIOSKeyboard", &T::forceIOSKeyboard)
      .Field("duration", &T::duration)
      .Field("transformTopAnchor", &T::transformTopAnchor)
      .Field("tweenToKeyboardHeight", &T::tweenToKeyboardHeight)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_TweenForKeyboard);

bool UI_TweenForKeyboard::KeyboardShowing() const {
  const KeyboardManager* keyboard = KeyboardManager::instance();
  if (keyboard && keyboard->IsOpen() && (KeyboardManager::CustomKeyboardAvailable || tweenToKeyboardHeight)) return true;
  if (tweenToKeyboardHeight && KVRTWindowManager::GetWindow("UI_Window_BubbleChat")) return true;
  return touchScreenKeyboardVisible;
}

// The shown layout's background height, scaled from the keyboard's root to the main UI root.
float UI_TweenForKeyboard::KeyboardHeight() const {
  const KeyboardManager* keyboard = KeyboardManager::instance();
  const UI_Keyboard_Built_Layout* built = keyboard ? keyboard->activeBuiltLayout() : nullptr;
  const Engine::GameObject* keyboardRoot = keyboard ? keyboard->keyboardRoot() : nullptr;
  const Engine::UIRoot* from = keyboardRoot ? keyboardRoot->GetComponentInParent<Engine::UIRoot>() : nullptr;
  const Engine::GameObject* mainRoot = Engine::GameObject::Find("UI Root");
  const Engine::UIRoot* to = mainRoot ? mainRoot->GetComponent<Engine::UIRoot>() : nullptr;
  // Any missing piece gives the default height, as does a root height of 0, which would otherwise
  // be a divisor below.
  if (!built || !built->backgroundSprite || !from || !to || from->manualHeight == 0) return kDefaultKeyboardHeight;
  // A background 500 high under a keyboard root of 1000 becomes 400 under a main root of 800.
  return static_cast<float>(built->backgroundSprite->height) * static_cast<float>(to->manualHeight) /
         static_cast<float>(from->manualHeight);
}

bool UI_TweenForKeyboard::Target(float& y) const {
  if (_tween) {
    y = tweenToKeyboardHeight ? KeyboardHeight() : (transformTopAnchor ? transformTopAnchor->localPosition().y : 0.0f);
    return true;
  }
  // _lastTweenTime starts at -1, so content that has seen no keyboard goes straight to 0. With a
  // keyboard last seen at 10.0 s, a frame at 10.1 s returns false and one at 10.3 s gives 0, so a
  // quick close and reopen does not pull the content down.
  if (_lastTweenTime >= 0 && Engine::Time::timeAsDouble() - _lastTweenTime < kReturnDelay) return false;
  y = 0;
  return true;
}

void UI_TweenForKeyboard::Update() {
  _tween = KeyboardShowing();
  if (_tween) _lastTweenTime = Engine::Time::timeAsDouble();
  float y = 0;
  if (!Target(y)) return;
  // The tween runs on after this call, so both callbacks hold a Ref and test it before touching
  // the transform.
  const Engine::Ref<Engine::Transform> moved(transform());
  Engine::Tween::To(
      [moved] {
        Engine::TweenValue v;
        if (moved) v.v[0] = moved->localPosition().y;
        return v;
      },
      [moved](const Engine::TweenValue& v) {
        if (!moved) return;
        // Reads the position afresh and replaces only y, which keeps changes made to x and z
        // meanwhile.
        Engine::Vector3 p = moved->localPosition();
        p.y = v.v[0];
        moved->SetLocalPosition(p);
      },
      Engine::TweenValue{{y, 0, 0, 0}}, 1, duration);
}
