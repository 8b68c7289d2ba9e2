#include "engine/UIDragDropItem.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/MessageHandlers.h"
#include "engine/Transform.h"
#include "engine/UIDragDropContainer.h"
#include "engine/WidgetKit.h"

namespace Engine {

namespace {

Vector2 PointerPosition() {
  const Vector3 p = Input::mousePosition();
  return {p.x, p.y};
}

// Whether `object` is `root` or lies below it.
bool IsWithin(GameObject* object, GameObject* root) {
  for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
    if (t->gameObject() == root) return true;
  return false;
}

const char* MessageName(UIDragDropItem::Event event) {
  switch (event) {
    case UIDragDropItem::Event::Start: return "OnDragStart";
    case UIDragDropItem::Event::Drag: return "OnDrag";
    case UIDragDropItem::Event::Over: return "OnDragOver";
    case UIDragDropItem::Event::Out: return "OnDragOut";
    case UIDragDropItem::Event::Drop: return "OnDrop";
    case UIDragDropItem::Event::End: return "OnDragEnd";
    case UIDragDropItem::Event::Restore: return nullptr;
  }
  return nullptr;
}

}  // namespace

GameObject* UIDragDropItem::draggedObject() const { return state_ == State::Dragging ? dragged_.get() : nullptr; }

UIDragDropItem* UIDragDropItem::draggedItem() {
  GameObject* object = dragged_.get();
  return object ? object->GetComponent<UIDragDropItem>() : nullptr;
}

void UIDragDropItem::Update() {
  const bool down = Input::GetMouseButton(0);
  const Vector2 pointer = PointerPosition();
  switch (state_) {
    case State::Idle:
      if (down && interactable && !isClone_ && IsWithin(WidgetKit::hoveredObject(), gameObject())) {
        state_ = State::Pressed;
        pressPosition_ = lastPointer_ = pointer;
      }
      break;
    case State::Pressed: {
      if (!down) {
        state_ = State::Idle;
        break;
      }
      const Vector2 moved = pointer - pressPosition_;
      if (std::sqrt(moved.x * moved.x + moved.y * moved.y) >= dragThreshold) {
        StartDrag();
        DragFrame(pointer);
      }
      break;
    }
    case State::Dragging:
      if (!dragged_.get()) {  // the dragged object went away
        state_ = State::Idle;
        break;
      }
      DragFrame(pointer);
      if (!down) {
        OnDragDropRelease(WidgetKit::hoveredObject());
        state_ = State::Idle;
        dragged_ = nullptr;
        hovered_ = nullptr;
      }
      break;
  }
}

void UIDragDropItem::StartDrag() {
  state_ = State::Dragging;
  GameObject* object = gameObject();
  startParent_ = transform()->parent();
  startLocalPosition_ = transform()->localPosition();
  if (cloneOnDrag) {
    GameObject* copy = GameObject::Instantiate(*object, transform()->parent(), false);
    copy->transform()->SetLocalPosition(startLocalPosition_);
    if (auto* item = copy->GetComponent<UIDragDropItem>()) {
      item->isClone_ = true;
      item->SetEnabled(false);  // the original drives the drag
    }
    object = copy;
  }
  dragged_ = object;
  hovered_ = nullptr;
  Notify(Event::Start, nullptr, false);
}

void UIDragDropItem::DragFrame(Vector2 pointer) {
  GameObject* dragged = dragged_.get();
  const Vector2 delta = pointer - lastPointer_;
  lastPointer_ = pointer;
  Transform* t = dragged->transform();
  const Vector3 p = t->position();
  t->SetPosition({p.x + delta.x, p.y + delta.y, p.z});

  GameObject* under = WidgetKit::hoveredObject();
  UIDragDropContainer* container = IsWithin(under, dragged) ? nullptr : UIDragDropContainer::Find(under);
  if (container != hovered_.get()) {
    if (UIDragDropContainer* left = hovered_.get()) Notify(Event::Out, left, false);
    hovered_ = container;
    if (container) Notify(Event::Over, container, false);
  }
  Notify(Event::Drag, container, false);
}

void UIDragDropItem::OnDragDropRelease(GameObject* surface) {
  GameObject* dragged = dragged_.get();
  UIDragDropContainer* container = IsWithin(surface, dragged) ? nullptr : UIDragDropContainer::Find(surface);
  const bool accepted = container && container->Accepts(*this);
  if (container) Notify(Event::Drop, container, accepted);
  if (accepted) {
    Transform* t = dragged->transform();
    t->SetParent(container->dropTarget(), true);
    const Vector3 local = t->localPosition();
    t->SetLocalPosition({local.x, local.y, 0});
    if (UIDragDropItem* item = draggedItem(); item && item != this) {
      item->isClone_ = false;
      item->SetEnabled(true);
    }
  } else {
    Restore();
  }
  Notify(Event::End, container, accepted);
}

void UIDragDropItem::Restore() {
  GameObject* dragged = dragged_.get();
  if (!dragged) return;
  const bool clone = dragged != gameObject();
  Notify(Event::Restore, nullptr, false);
  if (clone) {
    Object::DestroyImmediate(dragged);
    dragged_ = nullptr;
    return;
  }
  transform()->SetParent(startParent_.get(), false);
  transform()->SetLocalPosition(startLocalPosition_);
}

void UIDragDropItem::Notify(Event event, UIDragDropContainer* container, bool accepted) {
  onDragEvent.Invoke(event, container, accepted);
  const char* name = MessageName(event);
  GameObject* dragged = dragged_.get();
  if (!name) return;
  MessageArgument argument;
  argument.objectReferenceParameter = dragged;
  argument.intParameter = accepted ? 1 : 0;
  const bool toContainer = event == Event::Over || event == Event::Out || event == Event::Drop;
  GameObject* target = toContainer ? (container ? container->gameObject() : nullptr) : dragged;
  if (target) MessageHandlers::Send(*target, name, argument);
}

}  // namespace Engine
