#pragma once
// Hands a drag to a horizontal or a vertical target (scroll views, typically) by its direction:
// the horizontal one when the movement at the start has a larger |x| than |y|, the vertical one
// otherwise (ties go vertical). Taking the drag over ends the press of the object under the
// finger (pointer-up, no click). Wheel scrolls go to the vertical target. A target forwards an
// event only when its object has a handler for it; without both target objects the delegator
// disables itself.
#include "core/SceneBehaviour.h"
#include "engine/EventSystem.h"

class OVDragDelegator : public SceneBehaviour, public Engine::IPointerReceiver {
  KVRT_TYPE(OVDragDelegator, SceneBehaviour, "OVDragDelegator")

 public:
  // The handlers found on one target object.
  struct DragTarget {
    Engine::Ref<Engine::Component> _initializePotentialDragHandler, _beginDragHandler, _endDragHandler, _dragHandler,
        _scrollHandler;
    static DragTarget Find(Engine::GameObject* object);
    void Forward(Engine::PointerEventKind kind, Engine::PointerEventData& data) const;
  };

  OVDragDelegator() = default;
  OVDragDelegator(const OVDragDelegator& other)
      : SceneBehaviour(other),
        Engine::IPointerReceiver(other),
        _horizontalDragTargetObject(other._horizontalDragTargetObject),
        _verticalDragTargetObject(other._verticalDragTargetObject) {}

  Engine::Ref<Engine::GameObject> _horizontalDragTargetObject;
  Engine::Ref<Engine::GameObject> _verticalDragTargetObject;

  bool Receives(Engine::PointerEventKind kind) const override;
  void OnPointerEvent(Engine::PointerEventKind kind, Engine::PointerEventData& data) override;

 protected:
  void OnEnable() override;

 private:
  DragTarget _horizontalDragTarget, _verticalDragTarget;
  const DragTarget* _currentDragTarget = nullptr;
};
