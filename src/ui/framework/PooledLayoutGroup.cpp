/*
 * Runs the layout pass for lists of plain records. SetDirty only leaves a mark, so several changes
 * in a frame cost one Rebuild in LateUpdate. Rebuild first collects pointers to the participating
 * records, which the derived class then measures and places.
 */
#include "ui/framework/PooledLayoutGroup.h"

#include "core/routines/WaitController.h"
#include "engine/GameObject.h"

Engine::RectTransform* PooledLayoutGroup::rect() const { return GetComponent<Engine::RectTransform>(); }

// A request from an inactive group is dropped, not kept for later.
void PooledLayoutGroup::SetDirty() {
  if (!gameObject() || !gameObject()->activeInHierarchy()) return;
  if (!Engine::LayoutRebuilder::IsRebuildingLayout()) {
    m_IsDirty = true;
    return;
  }
  // Marked from inside a layout pass: the mark waits for the next frame.
  Engine::Ref<PooledLayoutGroup> self = this;
  OV::Waiters::WaitController::DoAfterFrames(1, [self] {
    if (PooledLayoutGroup* g = self.get()) g->m_IsDirty = true;
  });
}

void PooledLayoutGroup::Rebuild() {
  CalculateLayoutInputHorizontal();
  SetLayoutHorizontal();
  CalculateLayoutInputVertical();
  SetLayoutVertical();
  m_IsDirty = false;
}

void PooledLayoutGroup::LateUpdate() {
  if (m_IsDirty) Rebuild();
}

void PooledLayoutGroup::OnDisable() {
  m_trackedChildrenElements.clear();
  Engine::LayoutRebuilder::MarkLayoutForRebuild(rect());
}

// The pointers lead into m_childrenElements; replacing or resizing that vector leaves them
// dangling until the next pass collects them again.
void PooledLayoutGroup::CalculateLayoutInputHorizontal() {
  m_trackedChildrenElements.clear();
  for (PooledLayoutElement& e : m_childrenElements)
    if (!e.ignoreLayout) m_trackedChildrenElements.push_back(&e);
}

void PooledLayoutGroup::SetTotals(int axis, float min, float preferred, float flexible) {
  (axis == 0 ? m_TotalMinSize.x : m_TotalMinSize.y) = min;
  (axis == 0 ? m_TotalPreferredSize.x : m_TotalPreferredSize.y) = preferred;
  (axis == 0 ? m_TotalFlexibleSize.x : m_TotalFlexibleSize.y) = flexible;
}

// The recorded size is the element's preferred size, not a share of free space. The position is
// stored even for an entry without a rectangle.
void PooledLayoutGroup::PlaceElement(PooledLayoutElement& element, int axis, float pos) {
  (axis == 0 ? element.actualPos.x : element.actualPos.y) = pos;
  (axis == 0 ? element.actualSize.x : element.actualSize.y) = axis == 0 ? element.preferredWidth : element.preferredHeight;
  Engine::RectTransform* r = element.rectTransform.get();
  if (!r) return;
  const Engine::Vector2 size = r->sizeDelta();
  Engine::LayoutGroup::SetChildAlongAxis(*r, axis, pos, axis == 0 ? size.x : size.y);
  r->Refresh();
}
