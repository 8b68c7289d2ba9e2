#pragma once
// The widget kit's layout records: tables (laid out at once or at their next update), scroll
// views (a reset of the scroll position) and the centre-on-child component of a scroll view,
// which reports each object it centres. Nothing is drawn or scrolled here.
// Threads: main thread only.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Delegate.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {

class GameObject;
class Transform;

class UITable final : public Behaviour {
  KVRT_TYPE(UITable, Behaviour, "Engine.UITable")
  KVRT_MEMBERS(UITable)

 public:
  UITable() = default;
  UITable(const UITable& other) : Behaviour(other) {}
  bool repositionNow = false;   // lay out at the next update
  int32_t repositionCount = 0;  // times the children were laid out again
  void Reposition() { ++repositionCount; }

 protected:
  void Update() override;
};

class UIScrollView final : public Behaviour {
  KVRT_TYPE(UIScrollView, Behaviour, "Engine.UIScrollView")
  KVRT_MEMBERS(UIScrollView)

 public:
  UIScrollView() = default;
  UIScrollView(const UIScrollView& other) : Behaviour(other), movement(other.movement) {}
  enum class Movement : int32_t { Horizontal = 0, Vertical = 1, Unrestricted = 2, Custom = 3 };
  enum class DragEffect : int32_t { None = 0, Momentum = 1, MomentumAndSpring = 2 };
  Movement movement = Movement::Horizontal;
  DragEffect dragEffect = DragEffect::MomentumAndSpring;
  // A finger starts or ends dragging the view.
  Delegate<void()> onDragStarted, onDragFinished;
  int32_t resetCount = 0;
  void ResetPosition() { ++resetCount; }
};

// Centres a child of the scroll view and reports it (also when it already was centred); the
// centring is at once, so `onFinished` follows the report in the same call.
class UICenterOnChild final : public Behaviour {
  KVRT_TYPE(UICenterOnChild, Behaviour, "Engine.UICenterOnChild")
  KVRT_MEMBERS(UICenterOnChild)

 public:
  UICenterOnChild() = default;
  UICenterOnChild(const UICenterOnChild& other) : Behaviour(other), springStrength(other.springStrength) {}
  float springStrength = 8;
  Delegate<void(GameObject*)> onCenter;
  Delegate<void()> onFinished;
  GameObject* centeredObject() const { return centered_.get(); }
  void CenterOn(Transform* target);

 private:
  Ref<GameObject> centered_;
};

}  // namespace Engine
