#include "engine/CanvasLayout.h"

#include <climits>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"

namespace Engine {

namespace {

float Axis2(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

template <class Fn>
void ForEachLayoutChild(const RectTransform& parent, Fn fn) {
  const Transform* t = parent.transform();
  const int n = t ? t->childCount() : 0;
  for (int i = 0; i < n; ++i) {
    RectTransform* child = t->GetChild(i)->GetComponent<RectTransform>();
    if (LayoutUtility::TakesPart(child)) fn(*child);
  }
}

int CountLayoutChildren(const RectTransform& parent) {
  int n = 0;
  ForEachLayoutChild(parent, [&](RectTransform&) { ++n; });
  return n;
}

template <class T>
T* EnabledComponent(const GameObject* go) {
  for (const auto& c : go->components()) {
    T* t = dynamic_cast<T*>(c.get());
    if (!t) continue;
    const auto* b = dynamic_cast<const Behaviour*>(c.get());
    if (!b || b->enabled()) return t;
  }
  return nullptr;
}

void ComputeSubtree(RectTransform& rect, int axis) {
  ForEachLayoutChild(rect, [&](RectTransform& child) { ComputeSubtree(child, axis); });
  LayoutUtility::Compute(rect, axis);
}

void SetSubtree(RectTransform& rect, int axis) {
  const GameObject* go = rect.gameObject();
  if (ContentSizeFitter* fitter = EnabledComponent<ContentSizeFitter>(go)) fitter->Fit(axis);
  if (LayoutGroup* group = EnabledComponent<LayoutGroup>(go)) group->SetChildren(axis);
  ForEachLayoutChild(rect, [&](RectTransform& child) { SetSubtree(child, axis); });
}

void RefreshSubtree(RectTransform& rect) {
  rect.Refresh();
  const Transform* t = rect.transform();
  const int n = t ? t->childCount() : 0;
  for (int i = 0; i < n; ++i)
    if (RectTransform* child = t->GetChild(i)->GetComponent<RectTransform>()) RefreshSubtree(*child);
}

}  // namespace

void LayoutElement::LayoutInput(int axis, float& min, float& preferred, float& flexible) const {
  min = axis == 0 ? minWidth : minHeight;
  preferred = axis == 0 ? preferredWidth : preferredHeight;
  flexible = axis == 0 ? flexibleWidth : flexibleHeight;
}

bool LayoutUtility::TakesPart(const RectTransform* child) {
  // Children of a laid-out rectangle: active in the hierarchy exactly when active themselves.
  if (!child || !child->gameObject()->activeSelf()) return false;
  const LayoutElement* e = EnabledComponent<LayoutElement>(child->gameObject());
  return !(e && e->ignoreLayout);
}

void LayoutUtility::Compute(RectTransform& rect, int axis) {
  float value[3] = {-1, -1, -1};
  int best[3] = {INT_MIN, INT_MIN, INT_MIN};
  for (const auto& c : rect.gameObject()->components()) {
    const auto* e = dynamic_cast<const ILayoutElement*>(c.get());
    const auto* b = dynamic_cast<const Behaviour*>(c.get());
    if (!e || (b && !b->enabled())) continue;
    float in[3];
    e->LayoutInput(axis, in[0], in[1], in[2]);
    const int p = e->layoutPriority();
    for (int k = 0; k < 3; ++k) {
      if (in[k] < 0) continue;
      if (p > best[k]) {
        best[k] = p;
        value[k] = in[k];
      } else if (p == best[k] && in[k] > value[k]) {
        value[k] = in[k];
      }
    }
  }
  const float min = value[0] < 0 ? 0 : value[0];
  rect.layoutMin[axis] = min;
  rect.layoutPreferred[axis] = value[1] < min ? min : value[1];
  rect.layoutFlexible[axis] = value[2] < 0 ? 0 : value[2];
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
  ComputeSubtree(const_cast<RectTransform&>(rect), axis);
  return rect.layoutMin[axis];
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
  ComputeSubtree(const_cast<RectTransform&>(rect), axis);
  return rect.layoutPreferred[axis];
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
  ComputeSubtree(const_cast<RectTransform&>(rect), axis);
  return rect.layoutFlexible[axis];
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
  if (!root) return;
  for (int axis = 0; axis < 2; ++axis) {
    ComputeSubtree(*root, axis);
    SetSubtree(*root, axis);
  }
  RefreshSubtree(*root);
}

// ---- groups

void LayoutGroup::LayoutInput(int axis, float& min, float& preferred, float& flexible) const {
  Inputs(axis, min, preferred, flexible);
}

float LayoutGroup::Alignment(int axis) const {
  const int a = static_cast<int>(childAlignment);
  return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  // Anchored to the parent's left (x) or top (y) edge, `pos` from it.
  const Vector2 pv = child.pivot();
  if (axis == 0)
    child.SetAxisPlacement(RectTransform::Axis::Horizontal, 0, size, pos + size * pv.x);
  else
    child.SetAxisPlacement(RectTransform::Axis::Vertical, 1, size, -pos - size * (1 - pv.y));
}

void HorizontalOrVerticalLayoutGroup::ChildInputs(const RectTransform& child, int axis, float& min, float& preferred,
                                                  float& flexible) const {
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  if (control) {
    min = child.layoutMin[axis];
    preferred = child.layoutPreferred[axis];
    flexible = child.layoutFlexible[axis];
  } else {
    min = preferred = Axis2(child.rect().size(), axis);
    flexible = 0;
  }
  if (expand && flexible < 1) flexible = 1;
}

void HorizontalOrVerticalLayoutGroup::Inputs(int axis, float& min, float& preferred, float& flexible) const {
  const RectTransform* self = GetComponent<RectTransform>();
  const float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
  min = preferred = pad;
  flexible = 0;
  if (!self) return;
  const bool along = axis == along_;
  int n = 0;
  ForEachLayoutChild(*self, [&](RectTransform& child) {
    float cmin, cpref, cflex;
    ChildInputs(child, axis, cmin, cpref, cflex);
    if (along) {
      min += cmin;
      preferred += cpref;
      flexible += cflex;
    } else {
      min = Mathf::Max(min, cmin + pad);
      preferred = Mathf::Max(preferred, cpref + pad);
      flexible = Mathf::Max(flexible, cflex);
    }
    ++n;
  });
  if (along && n > 1) {
    min += spacing * static_cast<float>(n - 1);
    preferred += spacing * static_cast<float>(n - 1);
  }
  if (preferred < min) preferred = min;
}

void HorizontalOrVerticalLayoutGroup::SetChildren(int axis) {
  RectTransform* self = GetComponent<RectTransform>();
  if (!self) return;
  const float size = Axis2(self->rect().size(), axis);
  const float start = axis == 0 ? padding.left : padding.top;
  const float inner = size - (axis == 0 ? padding.left + padding.right : padding.top + padding.bottom);
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  if (axis != along_) {
    ForEachLayoutChild(*self, [&](RectTransform& child) {
      float cmin, cpref, cflex;
      ChildInputs(child, axis, cmin, cpref, cflex);
      float s = control ? Mathf::Max(cmin, cflex > 0 ? inner : Mathf::Min(cpref, inner)) : Axis2(child.rect().size(), axis);
      SetChildAlongAxis(child, axis, start + (inner - s) * Alignment(axis), s);
    });
    return;
  }
  const float totalMin = self->layoutMin[axis], totalPref = self->layoutPreferred[axis], totalFlex = self->layoutFlexible[axis];
  float t = 1, perFlex = 0;
  if (size < totalPref) t = totalPref > totalMin ? Mathf::Clamp01((size - totalMin) / (totalPref - totalMin)) : 0;
  else if (totalFlex > 0) perFlex = (size - totalPref) / totalFlex;
  const int n = CountLayoutChildren(*self);
  // Without flexible space the whole run is aligned inside the group.
  float surplus = 0;
  if (perFlex == 0 && size > totalPref) surplus = size - totalPref;
  float pos = start + surplus * Alignment(axis);
  int i = 0;
  ForEachLayoutChild(*self, [&](RectTransform& child) {
    float cmin, cpref, cflex;
    ChildInputs(child, axis, cmin, cpref, cflex);
    float s = Mathf::LerpUnclamped(cmin, cpref, t) + cflex * perFlex;
    if (!control) {
      const float own = Axis2(child.rect().size(), axis);
      SetChildAlongAxis(child, axis, pos + (s - own) * Alignment(axis), own);
    } else {
      SetChildAlongAxis(child, axis, pos, s);
    }
    pos += s + (++i < n ? spacing : 0);
  });
}

int GridLayoutGroup::Columns(int childCount) const {
  if (constraint == Constraint::FixedColumnCount) return constraintCount > 0 ? constraintCount : 1;
  if (constraint == Constraint::FixedRowCount) {
    const int rows = constraintCount > 0 ? constraintCount : 1;
    return childCount > 0 ? (childCount + rows - 1) / rows : 1;
  }
  const RectTransform* self = GetComponent<RectTransform>();
  const float width = (self ? self->rect().width : 0) - padding.left - padding.right;
  const int fit = static_cast<int>(std::floor((width + spacing.x + 0.001f) / (cellSize.x + spacing.x)));
  return fit < 1 ? 1 : fit;
}

void GridLayoutGroup::Inputs(int axis, float& min, float& preferred, float& flexible) const {
  const RectTransform* self = GetComponent<RectTransform>();
  const int n = self ? CountLayoutChildren(*self) : 0;
  flexible = 0;
  auto span = [](int count, float cell, float gap) { return count > 0 ? static_cast<float>(count) * cell + static_cast<float>(count - 1) * gap : 0; };
  if (axis == 0) {
    const float pad = padding.left + padding.right;
    int minCols = 1, prefCols = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    if (constraint != Constraint::Flexible) minCols = prefCols = Columns(n);
    min = pad + span(minCols, cellSize.x, spacing.x);
    preferred = pad + span(prefCols, cellSize.x, spacing.x);
    return;
  }
  const int cols = Columns(n);
  const int rows = n > 0 ? (n + cols - 1) / cols : 0;
  min = preferred = padding.top + padding.bottom + span(rows, cellSize.y, spacing.y);
}

void GridLayoutGroup::SetChildren(int axis) {
  RectTransform* self = GetComponent<RectTransform>();
  if (!self) return;
  const int n = CountLayoutChildren(*self);
  const int cols = Columns(n);
  int i = 0;
  ForEachLayoutChild(*self, [&](RectTransform& child) {
    const int cell = axis == 0 ? i % cols : i / cols;
    const float pos = (axis == 0 ? padding.left : padding.top) + static_cast<float>(cell) * (Axis2(cellSize, axis) + Axis2(spacing, axis));
    SetChildAlongAxis(child, axis, pos, Axis2(cellSize, axis));
    ++i;
  });
}

// ---- fitter

void ContentSizeFitter::Fit(int axis) {
  const FitMode mode = fit(axis);
  RectTransform* r = GetComponent<RectTransform>();
  if (mode == FitMode::Unconstrained || !r) return;
  const float measured = mode == FitMode::MinSize ? r->layoutMin[axis] : r->layoutPreferred[axis];
  r->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, FittedSize(axis, measured));
}

}  // namespace Engine
