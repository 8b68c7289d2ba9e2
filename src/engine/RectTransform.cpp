#include "engine/RectTransform.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Engine {

void RectTransform::SetAnchorMin(Vector2 v) {
  anchorMin_ = v;
  Refresh();
}
void RectTransform::SetAnchorMax(Vector2 v) {
  anchorMax_ = v;
  Refresh();
}
void RectTransform::SetPivot(Vector2 v) {
  pivot_ = v;
  Refresh();
}
void RectTransform::SetSizeDelta(Vector2 v) { sizeDelta_ = v; }
void RectTransform::SetAnchoredPosition(Vector2 v) {
  anchoredPosition_ = v;
  Refresh();
}

void RectTransform::FillParent() {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  sizeDelta_ = {0, 0};
  anchoredPosition_ = {0, 0};
  Refresh();
}

void RectTransform::SetAxisPlacement(Axis axis, float anchor, float size, float position) {
  if (axis == Axis::Horizontal) {
    anchorMin_.x = anchorMax_.x = anchor;
    sizeDelta_.x = size;
    anchoredPosition_.x = position;
  } else {
    anchorMin_.y = anchorMax_.y = anchor;
    sizeDelta_.y = size;
    anchoredPosition_.y = position;
  }
  Refresh();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = axis == Axis::Horizontal ? 0 : 1;
  const Vector2 p = parentSize();
  const float spread = i == 0 ? p.x * (anchorMax_.x - anchorMin_.x) : p.y * (anchorMax_.y - anchorMin_.y);
  if (i == 0)
    sizeDelta_.x = size - spread;
  else
    sizeDelta_.y = size - spread;
}

RectTransform* RectTransform::parentRect() const {
  Transform* t = transform();
  Transform* p = t ? t->parent() : nullptr;
  return p ? p->GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::parentSize() const {
  const RectTransform* p = parentRect();
  return p ? p->rect().size() : Vector2{0, 0};
}

Rect RectTransform::rect() const {
  const Vector2 p = parentSize();
  const Vector2 size{p.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x, p.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::Refresh() {
  Transform* t = transform();
  const RectTransform* p = parentRect();
  if (!t || !p) return;
  const Rect pr = p->rect();
  const float ax = Mathf::LerpUnclamped(anchorMin_.x, anchorMax_.x, pivot_.x);
  const float ay = Mathf::LerpUnclamped(anchorMin_.y, anchorMax_.y, pivot_.y);
  const Vector3 old = t->localPosition();
  const Vector3 next{pr.x + pr.width * ax + anchoredPosition_.x, pr.y + pr.height * ay + anchoredPosition_.y, old.z};
  if (next.x != old.x || next.y != old.y) t->SetLocalPosition(next);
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
