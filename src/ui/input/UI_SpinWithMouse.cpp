/*
 * Turns a press into one of two routines held in run_: Drag, which follows the touch frame by
 * frame, and Friction, which runs until SpinRotation's FrictionFrame returns false. OnPress picks
 * the routine and runs its first frame at once, and Update carries it on from there. Disabling
 * ends either one.
 */
#include "ui/input/UI_SpinWithMouse.h"

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"

void UI_SpinWithMouse::OnPress(bool pressed) {
  if (!enabled() || !target) return;
  if (pressed) {
    isPressed_ = true;
    lastTouchPos_ = Engine::WidgetKit::lastTouchPosition();
    run_ = Run::Drag;
  } else {
    // dragging_ is set only by a frame that moved, so a plain tap does not fire
    // OnReleaseWasDragged.
    if (dragging_) {
      OnReleaseWasDragged();
      dragging_ = false;
    }
    isPressed_ = false;
    run_ = Run::Friction;
    spin_.StartFriction();
  }
  Tick();  // a routine runs to its first wait when it starts
  OnPressed(pressed);
}

void UI_SpinWithMouse::Update() {
  if (run_ != Run::None) Tick();
}

void UI_SpinWithMouse::Tick() {
  const Engine::Ref<Engine::Transform> targets[] = {target};
  if (run_ == Run::Drag) {
    if (isPressed_) DragFrame();
  } else if (run_ == Run::Friction && !spin_.FrictionFrame(targets, returnToZero, Engine::Time::deltaTime())) {
    run_ = Run::None;
  }
}

void UI_SpinWithMouse::DragFrame() {
  const Engine::Ref<Engine::Transform> targets[] = {target};
  const Engine::Vector2 touch = Engine::WidgetKit::lastTouchPosition();
  const Engine::Vector2 moved = touch - lastTouchPos_;
  // Compares the squared length, so moves under 0.00001 count as none; lastTouchPos_ then stays
  // put and tiny moves can add up.
  if (moved.x * moved.x + moved.y * moved.y >= 1e-10f) {
    dragging_ = draggedThisFrame_ = true;
    spin_.velocity = moved.x * speed;
    lastTouchPos_ = touch;
    spin_.Step(targets);
  }
  if (draggedThisFrame_) {
    draggedThisFrame_ = false;
  } else {
    spin_.velocity = 0;
    spin_.Step(targets);
  }
}

void UI_SpinWithMouse::OnDisable() {
  spin_.velocity = 0;
  dragging_ = false;
  run_ = Run::None;
}
