/*
 * Relays the drag and scroll events an object receives to components on two target objects.
 * Enabling looks up one handler per event kind on each target, and later events only pick a target
 * and forward. BeginDrag stores its choice in _currentDragTarget, so Drag and EndDrag reach the
 * same target even if the finger turns.
 */
#include "ui/framework/OVDragDelegator.h"

#include <cmath>

#include "engine/GameObject.h"

namespace {

using Kind = Engine::PointerEventKind;

Engine::Component* HandlerOf(Engine::GameObject* object, Kind kind) {
  for (const auto& c : object->components()) {
    // The cast yields null for components that take no pointer events; of several matching ones,
    // only the first in component order is used.
    const auto* r = dynamic_cast<const Engine::IPointerReceiver*>(c.get());
    if (r && r->Receives(kind)) return c.get();
  }
  return nullptr;
}

}  // namespace

OVDragDelegator::DragTarget OVDragDelegator::DragTarget::Find(Engine::GameObject* object) {
  DragTarget t;
  t._initializePotentialDragHandler = HandlerOf(object, Kind::InitializePotentialDrag);
  t._beginDragHandler = HandlerOf(object, Kind::BeginDrag);
  t._endDragHandler = HandlerOf(object, Kind::EndDrag);
  t._dragHandler = HandlerOf(object, Kind::Drag);
  t._scrollHandler = HandlerOf(object, Kind::Scroll);
  return t;
}

void OVDragDelegator::DragTarget::Forward(Kind kind, Engine::PointerEventData& data) const {
  const Engine::Ref<Engine::Component>* handler = nullptr;
  switch (kind) {
    case Kind::InitializePotentialDrag: handler = &_initializePotentialDragHandler; break;
    case Kind::BeginDrag: handler = &_beginDragHandler; break;
    case Kind::Drag: handler = &_dragHandler; break;
    case Kind::EndDrag: handler = &_endDragHandler; break;
    case Kind::Scroll: handler = &_scrollHandler; break;
    default: return;
  }
  // A kind without a handler leaves a null pointer here, the cast stays null and the event is
  // dropped.
  if (auto* r = dynamic_cast<Engine::IPointerReceiver*>(handler->get())) r->OnPointerEvent(kind, data);
}

void OVDragDelegator::OnEnable() {
  if (!_horizontalDragTargetObject || !_verticalDragTargetObject) {
    SetEnabled(false);
    return;
  }
  // Handlers are looked up only here, so one added to a target later is not found until the next
  // enable.
  _horizontalDragTarget = DragTarget::Find(_horizontalDragTargetObject.get());
  _verticalDragTarget = DragTarget::Find(_verticalDragTargetObject.get());
}

bool OVDragDelegator::Receives(Kind kind) const {
  return kind == Kind::InitializePotentialDrag || kind == Kind::BeginDrag || kind == Kind::Drag || kind == Kind::EndDrag ||
         kind == Kind::Scroll;
}

void OVDragDelegator::OnPointerEvent(Kind kind, Engine::PointerEventData& data) {
  switch (kind) {
    case Kind::InitializePotentialDrag:
      // The direction is not known yet, so both targets get to prepare.
      _horizontalDragTarget.Forward(kind, data);
      _verticalDragTarget.Forward(kind, data);
      break;
    case Kind::BeginDrag: {
      // The drag takes the press over: the pressed object sees its pointer go up, no click.
      if (Engine::GameObject* pressed = data.pointerPress) Engine::EventSystem::Send(pressed, Kind::Up, data);
      data.eligibleForClick = false;
      data.pointerPress = nullptr;
      data.rawPointerPress = nullptr;
      // A delta of (-6, 4) compares 6 with 4 and picks the horizontal target.
      _currentDragTarget = std::fabs(data.delta.x) > std::fabs(data.delta.y) ? &_horizontalDragTarget : &_verticalDragTarget;
      _currentDragTarget->Forward(kind, data);
      break;
    }
    case Kind::Drag:
      if (_currentDragTarget) _currentDragTarget->Forward(kind, data);
      break;
    case Kind::EndDrag:
      if (_currentDragTarget) _currentDragTarget->Forward(kind, data);
      // Without this, a Drag arriving before the next BeginDrag would still reach the old target.
      _currentDragTarget = nullptr;
      break;
    case Kind::Scroll: _verticalDragTarget.Forward(kind, data); break;
    default: break;
  }
}
