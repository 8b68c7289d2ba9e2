#pragma once
// A touch target of the world: the settings and per-touch state the touch manager reads and
// writes, and one callback list per touch event, run by the matching Touch* call in the order
// added. Drag and rotate starts and releases also set or clear the dragged and rotated marks; the
// Add* delegate calls append to the start, release, hold and tap lists.
//
// At start a draggable or rotatable target becomes selectable, and the public methods that the
// other components of the object declare themselves (never inherited ones, read from their
// member tables) under the fourteen handler names ("TouchStart" ... "TouchHoverRelease") are
// bound to their lists, in component and declaration order; "TouchTap" only while tappable. A
// handler name with another signature stops the binding (logged); what was bound stays.
//
// Enabling registers the target with the touch manager on its layer (UsesTouchLayerID, "34327"
// by default), disabling unregisters it; setting the layer moves it at once. A layer the manager
// does not know is logged by it, and the target still counts as registered until unregistered.
// Level bundles set its settings by their field names (the layer as "usesTouchLayerID").
#include <string>
#include <utility>

#include "engine/Behaviour.h"
#include "engine/Delegate.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Physics.h"

namespace Engine {
class Camera;
class Collider;
}  // namespace Engine

class Touchable : public Engine::Behaviour {
  KVRT_TYPE(Touchable, Engine::Behaviour, "Touchable")
  KVRT_MEMBERS(Touchable)

 public:
  Touchable() = default;
  Touchable(const Touchable& other);

  Engine::Vector2 startTouchPos, previousTouchPos, currentTouchPos;
  float currentRotation = 0, previousRotation = 0;
  Engine::Vector2 deltaFromTouchStart, deltaFromPreviousTouch;
  bool isDown = false;
  float downTime = 0, dragTimer = 0, holdStartTimer = 0;
  bool isHoverable = false, isTappable = false, isSelectable = false, requiresTapToSelect = true;
  bool isDraggable = false, isRotatable = false;
  float timeBeforeDrag = 0;
  bool passThroughToWorldOnDrag = false;
  Engine::RaycastHit raycastHit;
  Engine::Ref<Engine::Camera> customCamera;
  bool isDragged = false, isRotated = false;

  using Callbacks = Engine::Delegate<void(Touchable*)>;
  Callbacks onTouchStart, onTouchHold, onTouchRelease, onTouchTap, onTouchSelect, onTouchDeselect;
  Callbacks onTouchHoverStart, onTouchHoverRelease, onTouchDrag, onTouchDragStart, onTouchDragRelease;
  Callbacks onTouchRotate, onTouchRotateStart, onTouchRotateRelease;

  Callbacks::Token AddTouchStartDelegate(Callbacks::Function fn) { return onTouchStart.Add(std::move(fn)); }
  Callbacks::Token AddTouchReleaseDelegate(Callbacks::Function fn) { return onTouchRelease.Add(std::move(fn)); }
  Callbacks::Token AddTouchHoldDelegate(Callbacks::Function fn) { return onTouchHold.Add(std::move(fn)); }
  Callbacks::Token AddTouchTapDelegate(Callbacks::Function fn) { return onTouchTap.Add(std::move(fn)); }

  // The collider the touch ray must hit: the one set, else the object's own (looked up once and
  // kept), or none.
  Engine::Collider* ColliderRef() const;
  void SetColliderRef(Engine::Collider* collider);

  const std::string& UsesTouchLayerID() const { return usesTouchLayerID_; }
  void SetUsesTouchLayerID(std::string layerID);
  const std::string& registeredLayerID() const { return registeredLayerID_; }
  void TouchRegister(const std::string& layerID);
  void TouchUnregister();

  void TouchStart() { onTouchStart(this); }
  void TouchHold() { onTouchHold(this); }
  void TouchRelease() { onTouchRelease(this); }
  void TouchTap() { onTouchTap(this); }
  void TouchSelect() { onTouchSelect(this); }
  void TouchDeselect() { onTouchDeselect(this); }
  void TouchHoverStart() { onTouchHoverStart(this); }
  void TouchHoverRelease() { onTouchHoverRelease(this); }
  void TouchDrag() { onTouchDrag(this); }
  void TouchRotate() { onTouchRotate(this); }
  void TouchDragStart();
  void TouchDragRelease();
  void TouchRotateStart();
  void TouchRotateRelease();

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void BindHandlers();
  Callbacks* HandlerList(std::string_view name);
  std::string usesTouchLayerID_ = "34327";
  std::string registeredLayerID_;
  mutable Engine::Ref<Engine::Collider> colliderRef_;
};
