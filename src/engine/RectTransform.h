#pragma once
// The rectangle of a canvas object. It stands in for the object's one transform on canvas
// objects: the transform keeps the hierarchy and the pose, the rect transform adds anchors, pivot,
// size delta and anchored position, and writes the x and y of the local position from them (z,
// the depth, is left to the caller). Threads: main thread only.
//
// The rectangle is the parent's rectangle (a root's own size delta) spread between the anchors
// plus the size delta; the pivot sits at the anchor reference point (the anchors lerped by the
// pivot) plus the anchored position. A parent changing size leaves children stale until
// `Refresh` or a layout rebuild runs over them.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Geometry.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"

namespace Engine {

class Behaviour;
class ContentSizeFitter;
class ILayoutController;
class ILayoutElement;
class LayoutElement;
class LayoutGroup;
class RectTransform;

// One layout component of an object (the pointers it answers to; null where it is not one).
struct LayoutPart {
  const ILayoutElement* input = nullptr;
  const Behaviour* behaviour = nullptr;
  LayoutElement* element = nullptr;
  LayoutGroup* group = nullptr;
  ContentSizeFitter* fitter = nullptr;
  ILayoutController* controller = nullptr;
};

// Lookups over an object's components and children, taken at `version` (a structure version of
// the scene objects, 0 never). A copy starts empty: it belongs to another object.
struct RectLookups {
  RectLookups() = default;
  RectLookups(const RectLookups&) {}
  RectLookups& operator=(const RectLookups&) { return *this = RectLookups(); }
  RectLookups& operator=(RectLookups&&) = default;
  std::uint64_t version = 0;
  RectTransform* parent = nullptr;
  std::vector<LayoutPart> parts;          // in component order
  std::vector<RectTransform*> children;  // children with a rect transform, in sibling order
  // The children taking part in layout, as the last layout pass over the object found them.
  std::vector<RectTransform*> layoutChildren;
  bool setsSizes = false;  // a fitter, a group or a layout controller among the parts
};

class RectTransform final : public Component {
  KVRT_TYPE(RectTransform, Component, "Engine.RectTransform")
  KVRT_MEMBERS(RectTransform)

 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  RectTransform() = default;
  RectTransform(const RectTransform&) = default;

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetPivot(Vector2 v);
  void SetSizeDelta(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  // Anchors (0,0)-(1,1), size delta and anchored position zero: the rectangle fills the parent.
  void FillParent();
  // Layout placement on one axis: both anchors at `anchor`, the size delta `size` and the
  // anchored position `position` on that axis, with one position update.
  void SetAxisPlacement(Axis axis, float anchor, float size, float position);
  // The same placement leaving the local position as it is, for a caller that refreshes after.
  void SetAxisPlacementOnly(Axis axis, float anchor, float size, float position);
  // Makes the rectangle `size` long on `axis`, whatever the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Moves with every write of the anchors, pivot, size delta or anchored position (the layout
  // compares it to tell a rectangle placed since its last rebuild).
  std::uint32_t placementVersion() const { return placementVersion_; }

  // In local coordinates: position relative to the pivot.
  Rect rect() const;
  // The same inside a parent `parentSize` large (the caller has it: no walk up the parents).
  Rect RectIn(Vector2 parentSize) const;
  // Lower-left, upper-left, upper-right, lower-right, through the transform.
  void GetWorldCorners(Vector3 (&corners)[4]) const;
  // The world rectangle (x, y of the corners); what the raycaster tests against.
  Rect worldRect() const;

  // The parent's rect transform, or nullptr.
  RectTransform* parentRect() const;
  // Writes the local x and y again from the parent's current rectangle.
  void Refresh();
  // The same from a parent rectangle the caller already has; answers this rectangle.
  Rect RefreshIn(const Rect& parent);

  // The lookups, taken again when the scene objects' structure moved since.
  const RectLookups& lookups() const {
    if (lookups_.version != GameObject::structureVersion()) TakeLookups();
    return lookups_;
  }
  RectLookups& lookups() {
    if (lookups_.version != GameObject::structureVersion()) TakeLookups();
    return lookups_;
  }

  // Layout inputs cached by the last rebuild, per axis (0 horizontal, 1 vertical).
  float layoutMin[2] = {0, 0};
  float layoutPreferred[2] = {0, 0};
  float layoutFlexible[2] = {0, 0};

 private:
  Vector2 parentSize() const;
  void TakeLookups() const;
  Vector2 anchorMin_ = {0.5f, 0.5f};
  Vector2 anchorMax_ = {0.5f, 0.5f};
  Vector2 pivot_ = {0.5f, 0.5f};
  Vector2 sizeDelta_ = {100, 100};
  Vector2 anchoredPosition_;
  std::uint32_t placementVersion_ = 0;
  mutable RectLookups lookups_;
};

// The rect transform of an object, added when missing.
RectTransform* EnsureRectTransform(GameObject* object);

}  // namespace Engine
