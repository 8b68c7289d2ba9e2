/*
 * Turns presses and drags into a knob position and an output vector. OnPress sets the rest point
 * from which OnDrag measures, so a press has to come before its drags; a release puts the knob
 * back there and zeroes the output. The raw output is kept apart from the published one, and a
 * single delayed coroutine dims the widgets between touches.
 */
#include "ui/widgets/UIJoystick.h"

#include <algorithm>
#include <map>

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/WidgetKit.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "ui/framework/TweenAnimator.h"

namespace {

// Built on first use, so handlers can be registered during static initialisation whatever the
// order of the source files. Shared by all sticks; registering a name again replaces its handler.
std::map<std::string, UIJoystick::DoubleTapHandler>& JoystickHandlers() {
  static std::map<std::string, UIJoystick::DoubleTapHandler> handlers;
  return handlers;
}

}  // namespace

void UIJoystick::RegisterDoubleTapHandler(const std::string& methodName, DoubleTapHandler handler) {
  JoystickHandlers()[methodName] = std::move(handler);
}

void UIJoystick::ClearDoubleTapHandlers() { JoystickHandlers().clear(); }

void UIJoystick::Start() {
  if (centerOnPress) StartFade();
}

void UIJoystick::StartFade() {
  // Stopping the previous routine first keeps at most one fade pending.
  StopFade();
  fade_.routine = StartCoroutine(FadeOut());
}

// Cancels a fade that is still waiting out its delay. Once the tweens have been started the
// routine has nothing left to run.
void UIJoystick::StopFade() {
  if (fade_.routine) StopCoroutine(fade_.routine);
  fade_.routine = {};
}

Engine::Routine UIJoystick::FadeOut() {
  co_yield Engine::WaitForSeconds{fadeOutDelay};
  for (const Engine::Ref<Engine::UIWidget>& widget : widgetsToFade) {
    if (!widget) continue;
    // The colour is read after the delay and only its alpha is changed.
    Engine::Color faded = widget->color;
    faded.a = fadeOutAlpha;
    if (auto tween = TweenShortcutsAddon::DOColor(widget.get(), faded, 0.5f)) tween->SetEase(Engine::Ease::OutQuad);
  }
}

void UIJoystick::OnPress(bool pressed, Engine::Vector3 touchPoint) {
  Engine::Transform* knob = target.get();
  if (knob == nullptr) return;
  if (!pressed) {
    tapCount = 0;
    position = rawPosition_ = {};
    knob->SetPosition(userInitTouchPos);
    if (centerOnPress) StartFade();
    return;
  }
  StopFade();
  const float now = Engine::Time::time();
  // Measured from press to press, and a release does not reset it. With a window of 0.5, presses
  // at 10.0, 10.3 and 10.6 seconds call the handler at 10.3 and again at 10.6.
  if (now - lastTapTime < doubleTapTimeWindow) {
    if (doubleTapMessageTarget && !doubleTabMethodeName.empty()) {
      auto it = JoystickHandlers().find(doubleTabMethodeName);
      if (it != JoystickHandlers().end() && it->second) it->second(doubleTapMessageTarget.get());
      ++tapCount;
    }
  } else {
    tapCount = 1;
  }
  lastTapTime = now;
  if (!centerOnPress) {
    // The knob's own position is the rest point here, so the press itself already counts as a drag
    // from the knob to the finger.
    userInitTouchPos = knob->position();
    OnDrag(touchPoint);
    return;
  }
  userInitTouchPos = {touchPoint.x, touchPoint.y, 0};
  for (const Engine::Ref<Engine::UIWidget>& widget : widgetsToFade)
    if (widget)
      if (auto tween = TweenShortcutsAddon::DOColor(widget.get(), Engine::Color::white(), 0.1f))
        tween->SetEase(Engine::Ease::InQuad);
  for (const Engine::Ref<Engine::Transform>& t : widgetsToCenter)
    if (t) t->SetPosition(userInitTouchPos);
}

void UIJoystick::OnDrag(Engine::Vector3 touchPoint) {
  Engine::Transform* knob = target.get();
  if (knob == nullptr) return;
  Engine::Vector3 offset = touchPoint - userInitTouchPos;
  if (offset.x != 0 || offset.y != 0) {
    // The scale applies along the knob's own axes, so the offset is turned into local space and
    // back. A scale of (1, 0, 1) confines the knob to its local x axis.
    Engine::Vector3 local = knob->InverseTransformDirection(offset);
    local = {local.x * scale.x, local.y * scale.y, local.z * scale.z};
    offset = knob->TransformDirection(local);
    offset.z = 0;
  }
  Engine::Vector3 world = userInitTouchPos + offset;
  world.z = 0;
  knob->SetPosition(world);
  // The distance is taken from the parent's origin, so the limits below hold around the rest point
  // only while the parent sits there.
  const Engine::Vector3 l = knob->localPosition();
  const float d = l.magnitude();
  if (d < deadZone) {
    rawPosition_ = {};
    knob->SetLocalPosition({});
  } else if (d > radius) {
    // Shortens the vector to the radius and keeps its direction: with radius 40, (60, 80) has
    // length 100 and becomes (24, 32).
    const Engine::Vector3 rim = l * (radius / d);
    knob->SetLocalPosition(rim);
    rawPosition_ = {rim.x, rim.y};
  }
  // Read back after the limits were applied, so the output follows the corrected knob and not the
  // finger.
  if (analogOutput) rawPosition_ = {knob->localPosition().x, knob->localPosition().y};
  position = rawPosition_;
  // Normalised from the kept raw value: normalising the kept output again on every drag event
  // would shrink it toward zero while the knob rests between the dead zone and the rim.
  if (normalize) {
    // Equal radius and dead zone would divide by zero, so the factor is 0 and so is the output.
    // With the defaults 40 and 2 it is -39 / -38, clamped to 1, and a raw (24, 32) becomes (0.6,
    // 0.8).
    const float k = radius == deadZone ? 0.0f : std::clamp((1 - radius) / (deadZone - radius), 0.0f, 1.0f);
    position = rawPosition_ / radius * k;
  }
}

void UIJoystick::Disable() { gameObject()->SetActive(false); }
