/*
 * Moves the object a little each frame. `MStart` stores the base height, and `MUpdate` rebuilds
 * the height from it instead of adding to the current one.
 */
#include "minigames/icecavern/IceCavernCollectableSimpleAnimate.h"

#include "engine/Time.h"
#include "engine/Transform.h"

namespace MiniGames::IceCavern {

void IceCavernCollectableSimpleAnimate::MStart() {
  ManagedBehaviour::MStart();
  baseHeight_ = transform()->localPosition().y;
  offset_ = 0;
  started_ = true;
}

void IceCavernCollectableSimpleAnimate::MUpdate() {
  ManagedBehaviour::MUpdate();
  if (!started_) return;
  const float dt = Engine::Time::deltaTime();
  if (rotate) {
    Engine::Vector3 e = transform()->localEulerAngles();
    const float turn = rotationSpeed * dt;
    (rotationAxis == Axis::X ? e.x : rotationAxis == Axis::Y ? e.y : e.z) += turn;
    transform()->SetLocalEulerAngles(e);
  }
  if (bob && bobHeight > 0) {
    offset_ += (rising_ ? 1 : -1) * bobSpeed * dt;
    // An overshoot is clamped before the direction turns: with `bobHeight` 1, an offset of 1.02
    // becomes 1 and the next frame goes down.
    if (offset_ >= bobHeight) offset_ = bobHeight, rising_ = false;
    if (offset_ <= 0) offset_ = 0, rising_ = true;
    Engine::Vector3 p = transform()->localPosition();
    p.y = baseHeight_ + initialHeight + offset_;
    transform()->SetLocalPosition(p);
  }
}

}  // namespace MiniGames::IceCavern
