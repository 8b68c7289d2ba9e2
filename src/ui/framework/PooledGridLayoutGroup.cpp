/*
 * Shows a long scrolled grid through a small pool of instances. Start subscribes to the scroll
 * events and calls CreatePool, which sizes the pool and numbers it from 0. Each later event runs
 * UpdateElementIndices, which moves items across the window through Forward and Backward, lays
 * out, sorts and closes gaps. The window starts at m_LowerElementIndex and is m_FittableElements
 * long; LateUpdate handles changed settings and follow-up passes.
 */
#include "ui/framework/PooledGridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"

namespace {

// Cells plus the gaps between them: 3 cells of 100 with gap 10 give 320. A count of 0 gives 0, not
// a negative gap.
float Span(int32_t count, float cell, float gap) {
  return count > 0 ? static_cast<float>(count) * cell + static_cast<float>(count - 1) * gap : 0;
}

}  // namespace

// Copies the settings only. Pool, window and flags start at their defaults, so the copy builds its
// own instances in its own Start instead of driving and destroying those of the source.
PooledGridLayoutGroup::PooledGridLayoutGroup(const PooledGridLayoutGroup& other)
    : Engine::Behaviour(other),
      m_Padding(other.m_Padding),
      m_ItemCount(other.m_ItemCount),
      m_ViewportOverflow(other.m_ViewportOverflow),
      m_ItemTemplate(other.m_ItemTemplate),
      m_ScrollRect(other.m_ScrollRect),
      m_StartCorner(other.m_StartCorner),
      m_StartAxis(other.m_StartAxis),
      m_CellSize(other.m_CellSize),
      m_Spacing(other.m_Spacing),
      m_Constraint(other.m_Constraint),
      m_ConstraintCount(other.m_ConstraintCount) {}

// Falls back to the scroll view's own rectangle when it names no viewport; null without a scroll
// view.
Engine::RectTransform* PooledGridLayoutGroup::Viewport() const {
  Engine::ScrollRect* s = m_ScrollRect.get();
  if (!s) return nullptr;
  if (Engine::RectTransform* v = s->viewport.get()) return v;
  return s->GetComponent<Engine::RectTransform>();
}

// Before Start, or while inactive, only the number is stored; a negative count becomes 0.
void PooledGridLayoutGroup::SetItemCount(int32_t count) {
  m_ItemCount = std::max(0, count);
  if (m_initialized && isActiveAndEnabled()) CreatePool();
}

void PooledGridLayoutGroup::ComputeShape() {
  const int32_t n = m_ItemCount;
  int32_t cols = 1, rows = 1;
  if (m_Constraint == Constraint::FixedColumnCount) {
    cols = std::max(1, m_ConstraintCount);
    // Division rounding up: 7 items in 2 columns give (7 + 1) / 2 = 4 rows. An empty grid still
    // counts as one row.
    rows = std::max(1, (n + cols - 1) / cols);
  } else if (m_Constraint == Constraint::FixedRowCount) {
    rows = std::max(1, m_ConstraintCount);
    cols = std::max(1, (n + rows - 1) / rows);
  } else {
    const Engine::RectTransform* self = GetComponent<Engine::RectTransform>();
    const float width = (self ? self->rect().width : 0) - m_Padding.left - m_Padding.right;
    // One gap is added because n cells have n - 1 gaps: width 320, cell 100, gap 10 give 330 / 110
    // = 3. The 0.001 keeps an exact fit from rounding down to 2, which matters since LayoutCells
    // sets the width to exactly that span and the next call reads it back.
    cols = std::max(1, static_cast<int32_t>(std::floor((width + m_Spacing.x + 0.001f) / (m_CellSize.x + m_Spacing.x))));
    rows = std::max(1, (n + cols - 1) / cols);
  }
  m_ColumnCount = cols;
  m_RowCount = rows;
}

void PooledGridLayoutGroup::LayoutCells() {
  ComputeShape();
  m_Dirty = false;
  Engine::RectTransform* self = GetComponent<Engine::RectTransform>();
  if (!self) return;
  using RA = Engine::RectTransform::Axis;
  // The size covers all logical items, not just the pool, so the scroll range fits the full list:
  // 7 items in 2 columns, cell 100 and gap 10, without padding, take 210 × 430.
  self->SetSizeWithCurrentAnchors(RA::Horizontal, m_Padding.left + m_Padding.right + Span(m_ColumnCount, m_CellSize.x, m_Spacing.x));
  self->SetSizeWithCurrentAnchors(RA::Vertical, m_Padding.top + m_Padding.bottom + Span(m_RowCount, m_CellSize.y, m_Spacing.y));
  self->Refresh();
  for (const auto& ref : m_LayoutElements) {
    PooledGridLayoutElement* e = ref.get();
    Engine::RectTransform* r = e ? e->GetComponent<Engine::RectTransform>() : nullptr;
    if (!r) continue;
    int column = 0, row = 0;
    // An item still at index -1 is placed as item 0. The casts pass bare numbers, so Corner and
    // Axis must keep the same numbering as the engine's enums.
    Engine::GridLayoutGroup::CellOf(std::max(0, e->elementIndex), m_ColumnCount, m_RowCount,
                                    static_cast<Engine::GridLayoutGroup::Corner>(m_StartCorner),
                                    static_cast<Engine::GridLayoutGroup::Axis>(m_StartAxis), column, row);
    Engine::LayoutGroup::SetChildAlongAxis(*r, 0, m_Padding.left + static_cast<float>(column) * (m_CellSize.x + m_Spacing.x), m_CellSize.x);
    Engine::LayoutGroup::SetChildAlongAxis(*r, 1, m_Padding.top + static_cast<float>(row) * (m_CellSize.y + m_Spacing.y), m_CellSize.y);
    r->Refresh();
  }
}

void PooledGridLayoutGroup::Start() {
  if (Engine::ScrollRect* s = m_ScrollRect.get()) {
    Engine::Ref<PooledGridLayoutGroup> self = this;
    s->onValueChanged.Add([self](Engine::Vector2) {
      PooledGridLayoutGroup* g = self.get();
      if (!g) return;
      if (g->m_ignroeNextScrollRectUpdate) {
        g->m_ignroeNextScrollRectUpdate = false;
        return;
      }
      g->UpdateElementIndices();
    });
    // The member pointer lets one helper serve both bars. They share a single ignore flag, so the
    // first event from either bar uses it up.
    auto listenBar = [self](Engine::Scrollbar* bar, float PooledGridLayoutGroup::*last) {
      if (!bar) return;
      self.get()->*last = bar->value();
      bar->onValueChanged.Add([self, last](float value) {
        PooledGridLayoutGroup* g = self.get();
        if (!g) return;
        if (g->m_ignoreNextScrollbarUpdate) {
          g->m_ignoreNextScrollbarUpdate = false;
          return;
        }
        g->*last = value;
        g->UpdateElementIndices();
      });
    };
    listenBar(s->horizontalScrollbar.get(), &PooledGridLayoutGroup::m_LastHorizontalScrollbarValue);
    listenBar(s->verticalScrollbar.get(), &PooledGridLayoutGroup::m_LastVerticalScrollbarValue);
  }
  CreatePool();
  // Set after the first pool exists; until then SetItemCount leaves building to the call above.
  m_initialized = true;
}

void PooledGridLayoutGroup::CreatePool() {
  ComputeShape();
  const Engine::RectTransform* view = Viewport();
  const float viewW = view ? view->rect().width : 0, viewH = view ? view->rect().height : 0;
  // One direction keeps the grid's full count, the other is cut to what the viewport needs. With a
  // horizontal start axis, height 400, overflow 220, cell 100 and gap 10 give 620 / 105, rounded
  // up to 6 rows; 2 columns then make 12 instances. Halving the gap makes the estimate more
  // generous.
  int32_t rows = m_RowCount, cols = m_ColumnCount;
  if (m_StartAxis == Axis::Vertical)
    cols = static_cast<int32_t>(std::ceil((viewW + m_ViewportOverflow) / (m_CellSize.x + m_Spacing.x * 0.5f)));
  else
    rows = static_cast<int32_t>(std::ceil((viewH + m_ViewportOverflow) / (m_CellSize.y + m_Spacing.y * 0.5f)));
  // Multiplied in 64 bits so that a huge shape can't overflow before the item count caps it.
  const int64_t fit = static_cast<int64_t>(std::max(0, rows)) * std::max(0, cols);
  m_FittableElements = static_cast<int32_t>(std::min<int64_t>(fit, m_ItemCount));
  for (const auto& e : m_LayoutElements)
    if (e) Engine::Object::DestroyImmediate(e->gameObject());
  m_LayoutElements.clear();
  if (PooledGridLayoutElement* tpl = m_ItemTemplate.get()) {
    m_LayoutElements.reserve(static_cast<size_t>(m_FittableElements));
    for (int32_t i = 0; i < m_FittableElements; ++i) {
      Engine::GameObject* go = Engine::GameObject::Instantiate(*tpl->gameObject(), transform());
      if (!go) break;
      // Activated explicitly, so the template itself can stay inactive in the scene.
      go->SetActive(true);
      auto* e = go->GetComponent<PooledGridLayoutElement>();
      if (!e) break;
      m_LayoutElements.emplace_back(e);
      e->Setup(i);
    }
  }
  // The content returns to its origin because the window restarts at index 0.
  if (Engine::RectTransform* self = GetComponent<Engine::RectTransform>()) self->SetAnchoredPosition({0, 0});
  m_LowerElementIndex = 0;
  m_indicesChangedLastCheck = false;
  m_indiciesCheckedThisFrame = false;
  m_ignoreNextScrollbarUpdate = true;
  m_ignroeNextScrollRectUpdate = true;
  LayoutCells();
}

void PooledGridLayoutGroup::Assign(PooledGridLayoutElement& e, int32_t index) {
  e.Setup(index);
  m_indicesChangedLastCheck = true;
}

// Slides the window one index down: from 4..15 the item takes 3 and the window becomes 3..14.
// Refuses at index 0.
bool PooledGridLayoutGroup::Backward(PooledGridLayoutElement& e) {
  if (m_LowerElementIndex - 1 < 0) return false;
  --m_LowerElementIndex;
  Assign(e, m_LowerElementIndex);
  return true;
}

// Slides the window one index up: with 12 instances from 4, the item takes 16 and the window
// starts at 5. The index must be computed before the increment; `bound` is the caller's check that
// it exists.
bool PooledGridLayoutGroup::Forward(PooledGridLayoutElement& e, bool bound) {
  if (!bound) return false;
  Assign(e, m_LowerElementIndex + m_FittableElements);
  ++m_LowerElementIndex;
  return true;
}

void PooledGridLayoutGroup::UpdateElementIndices() {
  Engine::ScrollRect* scroll = m_ScrollRect.get();
  Engine::RectTransform* view = Viewport();
  if (!scroll || !view) return;
  if (scroll->horizontal && scroll->vertical)
    Engine::Debug::LogError("Omnidirectional Scroll Rect Not Supported! Should change to be just horizontal or vertical");
  const Engine::Rect v = view->worldRect();
  const float localHeight = view->rect().height;
  // Converts the overflow to world units by the viewport's scale, as the item rectangles are
  // compared in world space. Overflow 220 at scale 0.5 gives 110 and a margin of 77; a viewport
  // without height gets no margin.
  const float o = localHeight != 0 ? m_ViewportOverflow * (v.height / localHeight) : 0;
  const float margin = 0.5f * o + 0.2f * o;
  m_indicesChangedLastCheck = false;
  m_indiciesCheckedThisFrame = true;
  const bool left = m_StartCorner == Corner::UpperLeft || m_StartCorner == Corner::LowerLeft;
  const bool upper = m_StartCorner == Corner::UpperLeft || m_StartCorner == Corner::UpperRight;
  const float vLeft = v.x, vRight = v.x + v.width, vBottom = v.y, vTop = v.y + v.height;
  if (scroll->horizontal) {
    for (const auto& ref : m_LayoutElements) {
      PooledGridLayoutElement* e = ref.get();
      Engine::RectTransform* r = e ? e->GetComponent<Engine::RectTransform>() : nullptr;
      if (!r) continue;
      const Engine::Rect w = r->worldRect();
      // As the vertical pass: the next index must exist (a bound of 2 × pool - 1 left the
      // last pool - 1 items out of reach).
      const bool bound = m_LowerElementIndex + m_FittableElements < m_ItemCount;
      // With a left start corner, higher indices lie to the right, so an item beyond the right
      // edge takes a lower index; a right corner mirrors this.
      if (w.x > vRight + margin)
        left ? Backward(*e) : Forward(*e, bound);
      else if (w.x + w.width < vLeft - margin)
        left ? Forward(*e, bound) : Backward(*e);
    }
  }
  if (scroll->vertical) {
    for (const auto& ref : m_LayoutElements) {
      PooledGridLayoutElement* e = ref.get();
      Engine::RectTransform* r = e ? e->GetComponent<Engine::RectTransform>() : nullptr;
      if (!r) continue;
      const Engine::Rect w = r->worldRect();
      // World y grows upwards. With viewport top 400 and margin 77, an item whose lower edge is at
      // 480 has left the band; in a grid starting at the top it moves forward.
      if (w.y > vTop + margin) upper ? Forward(*e, m_LowerElementIndex + m_FittableElements < m_ItemCount) : Backward(*e);
      if (w.y + w.height < vBottom - margin) upper ? Backward(*e) : Forward(*e, m_LowerElementIndex + m_FittableElements < m_ItemCount);
    }
  }
  // Cells depend on each item's index, not on its place in the vector, so layout can precede the
  // sort. RepairGaps needs the sort: it reads the lowest and highest index from the ends.
  LayoutCells();
  if (m_indicesChangedLastCheck)
    std::stable_sort(m_LayoutElements.begin(), m_LayoutElements.end(), [](const auto& a, const auto& b) {
      return (a ? a->elementIndex : -1) < (b ? b->elementIndex : -1);
    });
  RepairGaps();
}

// A pool without holes spans less than its size. With 4 instances, 0, 1, 2, 5 becomes 0, 1, 2, 3;
// at the end of 10 items, 4, 7, 8, 9 becomes 6, 7, 8, 9. Holes elsewhere are left alone.
void PooledGridLayoutGroup::RepairGaps() {
  if (m_LayoutElements.empty() || !m_LayoutElements.front() || !m_LayoutElements.back()) return;
  const int32_t first = m_LayoutElements.front()->elementIndex, last = m_LayoutElements.back()->elementIndex;
  if (last - first < m_FittableElements) return;
  const size_t n = m_LayoutElements.size();
  bool moved = false;
  for (size_t i = 0; i < n; ++i) {
    PooledGridLayoutElement* e = m_LayoutElements[i].get();
    if (!e) continue;
    int32_t want = e->elementIndex;
    if (first == 0) want = static_cast<int32_t>(i);
    else if (last == m_ItemCount - 1) want = m_ItemCount - 1 - static_cast<int32_t>(n - 1 - i);
    if (want != e->elementIndex) {
      e->Setup(want);
      moved = true;
    }
  }
  if (moved) LayoutCells();
}

void PooledGridLayoutGroup::RefreshElements() {
  for (const auto& ref : m_LayoutElements) {
    PooledGridLayoutElement* e = ref.get();
    if (!e) continue;
    const int32_t index = e->elementIndex;
    // Cleared first so that a Setup override comparing old and new index sees a change and
    // redraws.
    e->elementIndex = -1;
    e->Setup(index);
  }
}

// Searches from the parent upwards, not on the group's own object. Start subscribes to the scroll
// view held at that moment, so assign it before then.
void PooledGridLayoutGroup::AutoAssignScrollRect() {
  Engine::Transform* p = transform() ? transform()->parent() : nullptr;
  m_ScrollRect = p ? p->gameObject()->GetComponentInParent<Engine::ScrollRect>() : nullptr;
}

// Two rows, or two columns unless the column count is fixed: cell 100 and gap 10 give 220. The
// pool size follows at the next CreatePool.
void PooledGridLayoutGroup::AutoSetViewportOverflow() {
  m_ViewportOverflow = m_Constraint == Constraint::FixedColumnCount ? 2 * (m_CellSize.y + m_Spacing.y) : 2 * (m_CellSize.x + m_Spacing.x);
}

void PooledGridLayoutGroup::LateUpdate() {
  if (m_Dirty) LayoutCells();
  // A pass that renumbered anything is repeated on a later frame, since an item moved by one step
  // may still lie outside the band. The checked flag prevents a second pass in the same frame.
  if (m_indicesChangedLastCheck && !m_indiciesCheckedThisFrame) UpdateElementIndices();
  m_indiciesCheckedThisFrame = false;
}
