/*
 * Feeds touch callbacks into a SpinRotation: a start or drag steps it directly, while a release
 * starts friction, which Update continues for as long as friction_ stays true. Each callback fills
 * targets first, so the spin has something to turn.
 */
#include "ui/input/UI_TouchableSpinWithMouse.h"

#include "engine/Time.h"
#include "engine/Transform.h"
#include "world/Touchable.h"

void UI_TouchableSpinWithMouse::Bind(Touchable* touchable) {
  touchable->onTouchStart.Add(this, &UI_TouchableSpinWithMouse::TouchStart);
  touchable->onTouchDrag.Add(this, &UI_TouchableSpinWithMouse::TouchDrag);
  touchable->onTouchDragRelease.Add(this, &UI_TouchableSpinWithMouse::TouchDragRelease);
}

void UI_TouchableSpinWithMouse::FillTargets() {
  if (targets.empty()) targets.emplace_back(transform());
}

void UI_TouchableSpinWithMouse::TouchStart(Touchable* /*touchable*/) {
  FillTargets();
  spin_.velocity = 0;
  spin_.Step(targets);
}

void UI_TouchableSpinWithMouse::TouchDrag(Touchable* touchable) {
  FillTargets();
  if (!enabled()) return;
  // A new drag takes over from momentum that is still running, so Update no longer changes the
  // spin between drags.
  friction_ = false;
  spin_.velocity = touchable->deltaFromPreviousTouch.x * speed;
  spin_.Step(targets);
}

void UI_TouchableSpinWithMouse::TouchDragRelease(Touchable* /*touchable*/) {
  FillTargets();
  spin_.StartFriction();
  // The first friction frame runs here; its result decides whether Update goes on.
  friction_ = spin_.FrictionFrame(targets, returnToZero, Engine::Time::deltaTime());
}

void UI_TouchableSpinWithMouse::Update() {
  if (friction_) friction_ = spin_.FrictionFrame(targets, returnToZero, Engine::Time::deltaTime());
}

void UI_TouchableSpinWithMouse::OnDisable() {
  spin_.velocity = 0;
  friction_ = false;
}
