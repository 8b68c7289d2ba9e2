#pragma once
// Canvas layout: layout elements, vertical, horizontal and grid layout groups, content-size
// fitters and the immediate rebuild. Threads: main thread only.
//
// A rebuild (LayoutRebuilder::ForceRebuildLayoutImmediate) runs over the subtree of a rectangle,
// first for the horizontal axis, then for the vertical one (so wrapped text measures against its
// final width). Per axis it computes every rectangle's minimum, preferred and flexible size
// bottom-up (cached on the RectTransform), then sets sizes top-down: a fitter sizes its own
// rectangle, a group sizes and places its children. Last, every position is written again from
// its parent's final rectangle. Only active children with a rect transform take part, except
// those whose layout element ignores layout. Components and children come from the rect
// transforms' lookups (taken again after any structure change); activity, enabled flags and
// fields are read on each pass. A rebuild with unchanged children allocates nothing. A forced
// rebuild whose inputs all hold since the last rebuild of the same root (placements, the known
// components' fields, texts, activity, under the same structure) only writes the positions again.
//
// Layout on request: `MarkLayoutForRebuild` queues the outermost laid-out rectangle above the
// given one, and the frame loop rebuilds the queued ones once, after the animation pass and before
// LateUpdate. A component that is an `ILayoutController` joins each pass over its rectangle
// (after the rectangle's fitter and group on that axis).
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/CanvasGraphic.h"
#include "engine/MemberTable.h"

namespace Engine {

class RectTransform;

// A component that takes part in the layout passes of its rectangle.
class ILayoutController {
 public:
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;

 protected:
  ~ILayoutController() = default;
};

class LayoutElement final : public Behaviour, public ILayoutElement {
  KVRT_TYPE(LayoutElement, Behaviour, "Engine.LayoutElement")
  KVRT_MEMBERS(LayoutElement)

 public:
  LayoutElement() = default;
  LayoutElement(const LayoutElement&) = default;
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
  int32_t priority = 1;
  void LayoutInput(int axis, float& min, float& preferred, float& flexible) const override;
  int layoutPriority() const override { return priority; }
};

struct LayoutPadding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

// Where children sit when they do not fill the group: upper, middle or lower row, left, centre or
// right column.
enum class TextAnchor : int32_t {
  UpperLeft = 0, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};

class LayoutGroup : public Behaviour, public ILayoutElement {
  KVRT_TYPE(LayoutGroup, Behaviour, "Engine.LayoutGroup")

 public:
  LayoutGroup() = default;
  LayoutGroup(const LayoutGroup&) = default;
  LayoutPadding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  // Inputs of the group's own rectangle from its children (the rebuild has cached theirs).
  void LayoutInput(int axis, float& min, float& preferred, float& flexible) const override;
  // Sizes and places the children on `axis` inside the group's rectangle.
  virtual void SetChildren(int axis) = 0;

 protected:
  virtual void Inputs(int axis, float& min, float& preferred, float& flexible) const = 0;
  // Offset of a child of `size` in `space` by the alignment (0 start, 0.5 middle, 1 end).
  float Alignment(int axis) const;

 public:
  // Anchors `child` on `axis` to the parent's left (x) or top (y) edge, `pos` from it, `size` long.
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
  static float Alignment(TextAnchor anchor, int axis);
};

// One child on one axis of a vertical or horizontal group: its inputs in, its place out.
struct LayoutAxisChild {
  float min = 0, preferred = 0, flexible = 0;
  float ownSize = 0;             // its current size, kept where the group does not control sizes
  float position = 0, size = 0;  // from the group's left or top edge, and the size it takes
};

// The placement rules of the vertical and horizontal groups on one axis, over plain records (the
// groups run them over their children; pooled lists over their element records).
struct LayoutAxisRun {
  float padStart = 0, padEnd = 0;  // padding before and after, on this axis
  float spacing = 0;
  bool along = true;    // the group's own axis: children one after another
  bool control = true;  // the group sets the children's sizes on this axis
  float alignment = 0;  // 0 start, 0.5 middle, 1 end
  // The group's minimum, preferred and flexible size on this axis.
  void Inputs(const std::vector<LayoutAxisChild>& children, float& min, float& preferred, float& flexible) const;
  // Positions and sizes in a group `size` long whose own inputs are `min`, `preferred`, `flexible`.
  void Place(std::vector<LayoutAxisChild>& children, float size, float min, float preferred, float flexible) const;
};

// Vertical and horizontal groups: children one after another along the group's axis.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  KVRT_TYPE(HorizontalOrVerticalLayoutGroup, LayoutGroup, "Engine.HorizontalOrVerticalLayoutGroup")

 public:
  HorizontalOrVerticalLayoutGroup() = default;
  HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;
  float spacing = 0;
  bool childControlWidth = true, childControlHeight = true;
  bool childForceExpandWidth = true, childForceExpandHeight = true;
  void SetChildren(int axis) override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(int alongAxis) : along_(alongAxis) {}
  void Inputs(int axis, float& min, float& preferred, float& flexible) const override;

 private:
  void ChildInputs(const RectTransform& child, int axis, float ownSize, float& min, float& preferred, float& flexible) const;
  LayoutAxisRun Run(int axis) const;
  // The children's records on `axis` (kept between passes, so a steady layout allocates nothing).
  std::vector<LayoutAxisChild>& Records(const RectTransform& self, int axis) const;
  int along_ = 1;
  mutable std::vector<LayoutAxisChild> records_;
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
  KVRT_TYPE(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup, "Engine.VerticalLayoutGroup")
  KVRT_MEMBERS(VerticalLayoutGroup)

 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
  VerticalLayoutGroup(const VerticalLayoutGroup&) = default;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
  KVRT_TYPE(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup, "Engine.HorizontalLayoutGroup")
  KVRT_MEMBERS(HorizontalLayoutGroup)

 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
  HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;
};

// Cells of one size, filled from the start corner along the start axis (row by row from the upper
// left by default).
class GridLayoutGroup final : public LayoutGroup {
  KVRT_TYPE(GridLayoutGroup, LayoutGroup, "Engine.GridLayoutGroup")

 public:
  enum class Constraint : int32_t { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
  enum class Corner : int32_t { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis : int32_t { Horizontal = 0, Vertical = 1 };
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  // Column and row of cell `index` in a grid of `columns` × `rows` filled from `corner` along
  // `axis` (Horizontal: a row at a time).
  static void CellOf(int index, int columns, int rows, Corner corner, Axis axis, int& column, int& row);
  GridLayoutGroup() = default;
  GridLayoutGroup(const GridLayoutGroup&) = default;
  Vector2 cellSize = {100, 100};
  Vector2 spacing;
  Constraint constraint = Constraint::Flexible;
  int32_t constraintCount = 2;
  void SetChildren(int axis) override;
  // Columns for `childCount` children in the group's current width.
  int Columns(int childCount) const;

 protected:
  void Inputs(int axis, float& min, float& preferred, float& flexible) const override;
};

enum class FitMode : int32_t { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

// Sizes its own rectangle to its measured minimum or preferred size.
class ContentSizeFitter : public Behaviour {
  KVRT_TYPE(ContentSizeFitter, Behaviour, "Engine.ContentSizeFitter")

 public:
  ContentSizeFitter() = default;
  ContentSizeFitter(const ContentSizeFitter&) = default;
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  FitMode fit(int axis) const { return axis == 0 ? horizontalFit : verticalFit; }
  // Sets the axis size during a rebuild.
  virtual void Fit(int axis);

 protected:
  // The size to give the axis from the measured one (subclasses add limits or animation).
  virtual float FittedSize(int axis, float measured) const { return axis < 0 ? 0 : measured; }
};

class LayoutUtility {
 public:
  static float GetMinSize(const RectTransform& rect, int axis);
  static float GetPreferredSize(const RectTransform& rect, int axis);
  static float GetFlexibleSize(const RectTransform& rect, int axis);
  // Computes one rectangle's inputs from its components (for a group, from the inputs the same
  // pass cached on the children it found taking part).
  static void Compute(RectTransform& rect, int axis);
  // The children that take part in layout, counted and visited in sibling order.
  static bool TakesPart(const RectTransform* child);
};

class LayoutRebuilder {
 public:
  static void ForceRebuildLayoutImmediate(RectTransform* root);
  // Queues a rebuild of the outermost rectangle above `rect` (itself included) whose parent
  // chain carries layout groups; a rectangle already queued is queued once.
  static void MarkLayoutForRebuild(RectTransform* rect);
  // True while a rebuild runs (queued or immediate).
  static bool IsRebuildingLayout();
  // Rebuilds the queued rectangles (the frame loop's layout stage); marks made meanwhile wait
  // for the next call. Destroyed rectangles are skipped.
  static void RebuildMarked();
};

}  // namespace Engine
