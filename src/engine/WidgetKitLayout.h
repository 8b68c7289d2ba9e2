#pragma once
// The widget kit's layout records: tables (laid out at once or at their next update), scroll
// views (the content point shown at the view's centre, moved by drags and reset), the
// centre-on-child component of a scroll view, which brings a child to the centre and reports
// each object it centres, and the wrap-around content of an endless list. Nothing is drawn here.
// Threads: main thread only.
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Delegate.h"
#include "engine/Math.h"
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
  Delegate<void()> onReposition;  // runs after each layout
  void Reposition() {
    ++repositionCount;
    onReposition.Invoke();
  }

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
  // Runs after each move of the scroll position (a reset too).
  Delegate<void()> onMove;
  int32_t resetCount = 0;
  // The content point (in the local space of the view's content) shown at the view's centre.
  Vector3 scrollPosition() const { return scrollPosition_; }
  void MoveRelative(Vector3 delta);
  void ResetPosition();

 private:
  Vector3 scrollPosition_{};
};

// Centres a child of the scroll view and reports it (also when it already was centred): with a
// scroll view on the same object, the view moves so that the child's local position is its
// scroll position. The centring is at once, so `onFinished` follows the report in the same call.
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

// The wrap-around content of an endless list, on the object whose children are the entries (under
// a scroll view found in its parents): the entries stand `itemSize` apart along the view's axis
// (down for a vertical view, right otherwise) in list order, and after each move of the view
// (and on `WrapContent`) every entry more than half the list's length from the view's scroll
// position moves by that length to the other end, so the first entry follows the last one.
// `SortBasedOnScrollMovement` takes the children in order of their place along the axis (top or
// left first; equal places keep their child order) and lays them out from the content's origin;
// `SortAlphabetically` takes them by name. Inactive children are left out. Nothing is culled.
class UIWrapContent final : public Behaviour {
  KVRT_TYPE(UIWrapContent, Behaviour, "Engine.UIWrapContent")
  KVRT_MEMBERS(UIWrapContent)

 public:
  UIWrapContent() = default;
  UIWrapContent(const UIWrapContent& other) : Behaviour(other), itemSize(other.itemSize) {}
  ~UIWrapContent() override;
  int32_t itemSize = 100;
  void SortBasedOnScrollMovement();
  void SortAlphabetically();
  void WrapContent();
  // The entries in list order, as last sorted.
  const std::vector<Ref<Transform>>& entries() const { return entries_; }

 private:
  bool Vertical() const;
  void LayOut();
  void Listen();
  std::vector<Ref<Transform>> entries_;
  Ref<UIScrollView> view_;
};

}  // namespace Engine
