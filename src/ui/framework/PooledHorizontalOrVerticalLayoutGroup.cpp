/*
 * Turns element records into inputs for the engine's one-axis layout run. For each axis
 * CalcAlongAxis must store the totals before SetChildrenAlongAxis places with them. The horizontal
 * calculation comes first of all, because its base call rebuilds the tracked list that both axes
 * read. The buffer records_ is shared and refilled by each Records call, so it holds one axis at a
 * time.
 */
#include "ui/framework/PooledHorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/RectTransform.h"

void PooledHorizontalOrVerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  PooledLayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0);
}

Engine::LayoutAxisRun PooledHorizontalOrVerticalLayoutGroup::Run(int axis) const {
  Engine::LayoutAxisRun run;
  run.padStart = axis == 0 ? m_Padding.left : m_Padding.top;
  run.padEnd = axis == 0 ? m_Padding.right : m_Padding.bottom;
  run.spacing = m_Spacing;
  run.along = axis == along_;
  run.control = axis == 0 ? m_ChildControlWidth : m_ChildControlHeight;
  run.alignment = Engine::LayoutGroup::Alignment(m_ChildAlignment, axis);
  return run;
}

// With minimum 50 and preferred 30, a controlled element enters as 50 / 50, an uncontrolled one as
// 30 / 30; ownSize is 30 in both cases. The returned reference is overwritten by the next call.
std::vector<Engine::LayoutAxisChild>& PooledHorizontalOrVerticalLayoutGroup::Records(int axis) {
  const bool control = axis == 0 ? m_ChildControlWidth : m_ChildControlHeight;
  const bool expand = axis == 0 ? m_ChildForceExpandWidth : m_ChildForceExpandHeight;
  records_.clear();
  for (const PooledLayoutElement* e : m_trackedChildrenElements) {
    Engine::LayoutAxisChild& c = records_.emplace_back();
    const float min = std::max(0.0f, axis == 0 ? e->minWidth : e->minHeight);
    const float preferred = std::max(0.0f, axis == 0 ? e->preferredWidth : e->preferredHeight);
    if (control) {
      c.min = min;
      c.preferred = std::max(min, preferred);
      c.flexible = std::max(0.0f, axis == 0 ? e->flexibleWidth : e->flexibleHeight);
    } else {
      c.min = c.preferred = preferred;
      c.flexible = 0;
    }
    if (expand && c.flexible < 1) c.flexible = 1;
    c.ownSize = preferred;
  }
  return records_;
}

void PooledHorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
  float min = 0, preferred = 0, flexible = 0;
  Run(axis).Inputs(Records(axis), min, preferred, flexible);
  SetTotals(axis, min, preferred, flexible);
}

void PooledHorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
  const Engine::RectTransform* self = rect();
  const float size = self ? (axis == 0 ? self->rect().width : self->rect().height) : 0;
  std::vector<Engine::LayoutAxisChild>& records = Records(axis);
  const Engine::Vector2 min = totalMinSize(), preferred = totalPreferredSize(), flexible = totalFlexibleSize();
  Run(axis).Place(records, size, axis == 0 ? min.x : min.y, axis == 0 ? preferred.x : preferred.y,
                  axis == 0 ? flexible.x : flexible.y);
  // Records adds exactly one entry per tracked element in the same order, so index i means the
  // same element in both lists.
  for (size_t i = 0; i < records.size(); ++i) PlaceElement(*m_trackedChildrenElements[i], axis, records[i].position);
}
