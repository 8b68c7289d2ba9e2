#pragma once
// A drag-and-drop item of the widget kit, fed by the input service: the primary pointer button
// (Input::GetMouseButton(0)) and position (Input::mousePosition, pixels, moved 1:1 with the
// item's position), and the kit's hovered object (WidgetKit::hoveredObject) as the object under
// the pointer.
//
// A press while the item's object (or one below it) is hovered arms the item; once the pointer
// has moved dragThreshold pixels the drag starts: with cloneOnDrag a copy of the object is
// dragged and the original stays. Every frame of the drag the dragged object follows the pointer
// and the hovered container (UIDragDropContainer::Find of the hovered object, the dragged object
// itself excluded) is tracked. A release offers the item to the hovered container.
//
// Events, in this order, each to onDragEvent and as a message to the behaviours
// (MessageHandlers::Send; the argument's object is the dragged object):
//   Start ("OnDragStart", to the dragged object), then per frame Drag ("OnDrag", to the dragged
//   object) after Out ("OnDragOut", to the container left) and Over ("OnDragOver", to the
//   container entered) when the hovered container changed; on release Drop ("OnDrop", to the
//   container; intParameter 1 accepted, 0 refused) when there is a container, then Restore when
//   nothing accepted it (the object goes back to its parent and position; a clone is destroyed),
//   then End ("OnDragEnd", to the dragged object, not sent to a destroyed clone).
// An accepted drop moves the dragged object under the container's drop target, keeping its
// world x and y, with local z 0. Release can be replaced by a subclass (OnDragDropRelease).
// Threads: main thread only.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Delegate.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace Engine {

class GameObject;
class Transform;
class UIDragDropContainer;

class UIDragDropItem : public Behaviour {
  KVRT_TYPE(UIDragDropItem, Behaviour, "Engine.UIDragDropItem")

 public:
  enum class Event : int32_t { Start = 0, Drag, Over, Out, Drop, Restore, End };

  UIDragDropItem() = default;
  UIDragDropItem(const UIDragDropItem& other)
      : Behaviour(other), cloneOnDrag(other.cloneOnDrag), dragThreshold(other.dragThreshold),
        interactable(other.interactable) {}

  bool cloneOnDrag = false;
  float dragThreshold = 5;  // pixels the pointer moves before a press becomes a drag
  bool interactable = true;
  // (event, container or none, whether the drop was accepted)
  Delegate<void(Event, UIDragDropContainer*, bool)> onDragEvent;

  bool isDragging() const { return state_ == State::Dragging; }
  // The copy being dragged when cloning; this item's object otherwise (none when idle).
  GameObject* draggedObject() const;
  // Whether this item is a copy made for a drag.
  bool isClone() const { return isClone_; }

 protected:
  void Update() override;
  // The release: offers the dragged object to the container over `surface` (none over nothing).
  virtual void OnDragDropRelease(GameObject* surface);
  // Sends one event to the listeners and the behaviours.
  void Notify(Event event, UIDragDropContainer* container, bool accepted);
  // Puts the dragged object back where the drag took it from (a clone is destroyed).
  void Restore();

 private:
  enum class State { Idle, Pressed, Dragging };
  void StartDrag();
  void DragFrame(Vector2 pointer);
  UIDragDropItem* draggedItem();

  State state_ = State::Idle;
  Vector2 pressPosition_, lastPointer_;
  Ref<GameObject> dragged_;
  Ref<Transform> startParent_;
  Vector3 startLocalPosition_;
  Ref<UIDragDropContainer> hovered_;
  bool isClone_ = false;
};

}  // namespace Engine
