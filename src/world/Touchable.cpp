#include "world/Touchable.h"

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"

// A copy keeps the settings and none of the callbacks or the touch in progress.
Touchable::Touchable(const Touchable& other)
    : Behaviour(other), isHoverable(other.isHoverable), isTappable(other.isTappable), isSelectable(other.isSelectable),
      requiresTapToSelect(other.requiresTapToSelect), isDraggable(other.isDraggable), isRotatable(other.isRotatable),
      timeBeforeDrag(other.timeBeforeDrag), passThroughToWorldOnDrag(other.passThroughToWorldOnDrag),
      customCamera(other.customCamera) {}

Engine::Collider* Touchable::ColliderRef() const { return gameObject()->GetComponent<Engine::Collider>(); }

void Touchable::TouchDragStart() {
  isDragged = true;
  onTouchDragStart(this);
}
void Touchable::TouchDragRelease() {
  isDragged = false;
  onTouchDragRelease(this);
}
void Touchable::TouchRotateStart() {
  isRotated = true;
  onTouchRotateStart(this);
}
void Touchable::TouchRotateRelease() {
  isRotated = false;
  onTouchRotateRelease(this);
}
