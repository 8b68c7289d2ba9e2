/*
 * Derives a rectangle from anchors, pivot and size delta, and keeps the transform's local x and y
 * in step with it. Setters store the value, raise the placement version and, where the position
 * depends on it, call Refresh, which reads the parent's rectangle. Sizes are worked out on demand
 * by walking up the parents, while the parent, child and layout component pointers come from a
 * cache tied to the scene's structure version.
 */
#include "engine/RectTransform.h"

#include "engine/CanvasLayout.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Engine {

void RectTransform::SetAnchorMin(Vector2 v) {
  anchorMin_ = v;
  ++placementVersion_;
  Refresh();
}
void RectTransform::SetAnchorMax(Vector2 v) {
  anchorMax_ = v;
  ++placementVersion_;
  Refresh();
}
void RectTransform::SetPivot(Vector2 v) {
  pivot_ = v;
  ++placementVersion_;
  Refresh();
}
// No Refresh here: the local position depends on the anchors, pivot and anchored position but not
// on the object's own size.
void RectTransform::SetSizeDelta(Vector2 v) {
  sizeDelta_ = v;
  ++placementVersion_;
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
  anchoredPosition_ = v;
  ++placementVersion_;
  Refresh();
}

void RectTransform::FillParent() {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  sizeDelta_ = {0, 0};
  anchoredPosition_ = {0, 0};
  ++placementVersion_;
  Refresh();
}

void RectTransform::SetAxisPlacement(Axis axis, float anchor, float size, float position) {
  SetAxisPlacementOnly(axis, anchor, size, position);
  Refresh();
}

void RectTransform::SetAxisPlacementOnly(Axis axis, float anchor, float size, float position) {
  ++placementVersion_;
  if (axis == Axis::Horizontal) {
    anchorMin_.x = anchorMax_.x = anchor;
    sizeDelta_.x = size;
    anchoredPosition_.x = position;
  } else {
    anchorMin_.y = anchorMax_.y = anchor;
    sizeDelta_.y = size;
    anchoredPosition_.y = position;
  }
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = axis == Axis::Horizontal ? 0 : 1;
  const Vector2 p = parentSize();
  // The part of the size the anchors already supply. With a parent 200 wide and anchors at 0.25
  // and 0.75 the spread is 100, so a size of 150 needs a size delta of 50.
  const float spread = i == 0 ? p.x * (anchorMax_.x - anchorMin_.x) : p.y * (anchorMax_.y - anchorMin_.y);
  ++placementVersion_;
  if (i == 0)
    sizeDelta_.x = size - spread;
  else
    sizeDelta_.y = size - spread;
}

RectTransform* RectTransform::parentRect() const { return lookups().parent; }

void RectTransform::TakeLookups() const {
  lookups_.version = GameObject::structureVersion();
  lookups_.parts.clear();
  lookups_.children.clear();
  lookups_.layoutChildren.clear();
  lookups_.setsSizes = false;
  const Transform* t = transform();
  const Transform* p = t ? t->parent() : nullptr;
  // Only the direct parent counts: a parent object without a rect transform makes this object a
  // root.
  lookups_.parent = p ? p->GetComponent<RectTransform>() : nullptr;
  if (const GameObject* go = gameObject())
    for (const auto& c : go->components()) {
      // One component may fill several of these pointers; a component that fills none is left out
      // of the list.
      LayoutPart part;
      part.input = dynamic_cast<const ILayoutElement*>(c.get());
      part.element = dynamic_cast<LayoutElement*>(c.get());
      part.group = dynamic_cast<LayoutGroup*>(c.get());
      part.fitter = dynamic_cast<ContentSizeFitter*>(c.get());
      part.controller = dynamic_cast<ILayoutController*>(c.get());
      if (!part.input && !part.element && !part.group && !part.fitter && !part.controller) continue;
      if (part.group || part.fitter || part.controller) lookups_.setsSizes = true;
      part.behaviour = dynamic_cast<const Behaviour*>(c.get());
      lookups_.parts.push_back(part);
    }
  const int n = t ? t->childCount() : 0;
  for (int i = 0; i < n; ++i)
    if (RectTransform* child = t->GetChild(i)->GetComponent<RectTransform>()) lookups_.children.push_back(child);
}

Vector2 RectTransform::parentSize() const {
  const RectTransform* p = parentRect();
  return p ? p->rect().size() : Vector2{0, 0};
}

Rect RectTransform::rect() const { return RectIn(parentSize()); }

// A parent of 200 × 100, anchors (0,0)-(1,1) and size delta (-20, -20) give 180 × 80; with the
// pivot at (0.5, 0.5) the rectangle starts at (-90, -40).
Rect RectTransform::RectIn(Vector2 p) const {
  const Vector2 size{p.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x, p.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// Without a parent rect transform nothing is written, so a root keeps the position it was given.
void RectTransform::Refresh() {
  if (const RectTransform* p = parentRect()) RefreshIn(p->rect());
}

Rect RectTransform::RefreshIn(const Rect& pr) {
  Transform* t = transform();
  if (!t) return RectIn(pr.size());
  const float ax = Mathf::LerpUnclamped(anchorMin_.x, anchorMax_.x, pivot_.x);
  const float ay = Mathf::LerpUnclamped(anchorMin_.y, anchorMax_.y, pivot_.y);
  const Vector3 old = t->localPosition();
  // pr is relative to the parent's pivot. For a parent 200 wide with pivot 0.5, pr.x is -100; both
  // anchors at 1 and an anchored x of -10 give -100 + 200 - 10 = 90.
  const Vector3 next{pr.x + pr.width * ax + anchoredPosition_.x, pr.y + pr.height * ay + anchoredPosition_.y, old.z};
  if (next.x != old.x || next.y != old.y) t->SetLocalPosition(next);
  return RectIn(pr.size());
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
  const Rect r = rect();
  const Vector3 local[4] = {{r.xMin(), r.yMin(), 0}, {r.xMin(), r.yMax(), 0}, {r.xMax(), r.yMax(), 0}, {r.xMax(), r.yMin(), 0}};
  const Transform* t = transform();
  for (int i = 0; i < 4; ++i) corners[i] = t ? t->TransformPoint(local[i]) : local[i];
}

Rect RectTransform::worldRect() const {
  Vector3 c[4];
  GetWorldCorners(c);
  // Rotation or negative scale can reorder the corners, so all four are compared. For a rotated
  // rectangle the result is its axis-aligned bounds, larger than the rectangle itself.
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vector3& v : c) {
    x0 = Mathf::Min(x0, v.x);
    x1 = Mathf::Max(x1, v.x);
    y0 = Mathf::Min(y0, v.y);
    y1 = Mathf::Max(y1, v.y);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

RectTransform* EnsureRectTransform(GameObject* object) {
  if (!object) return nullptr;
  if (RectTransform* r = object->GetComponent<RectTransform>()) return r;
  return object->AddComponent<RectTransform>();
}

}  // namespace Engine
