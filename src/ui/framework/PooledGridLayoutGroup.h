#pragma once
// A grid over `m_ItemCount` logical items that keeps only as many item instances as cover the
// scroll viewport plus `m_ViewportOverflow`, and renumbers them while the user scrolls: an
// instance that leaves the covered band on one side takes the next index on the other. The
// grid's own size comes from the item count as for the engine's grid (corner, axis, cell size,
// spacing, constraint); each instance sits in the cell of its index. The first scroll-view and
// scroll-bar events after the pool is made are ignored (the pool was just laid out). A scroll
// view that scrolls both ways is not supported (logged; both passes run).
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/CanvasControls.h"
#include "engine/CanvasLayout.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "ui/framework/PooledGridLayoutElement.h"

class PooledGridLayoutGroup : public Engine::Behaviour {
  KVRT_TYPE(PooledGridLayoutGroup, Engine::Behaviour, "PooledGridLayoutGroup")

 public:
  enum class Corner : int32_t { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis : int32_t { Horizontal = 0, Vertical = 1 };
  enum class Constraint : int32_t { FixedColumnCount = 0, FixedRowCount = 1, Flexible = 2 };

  PooledGridLayoutGroup() = default;
  PooledGridLayoutGroup(const PooledGridLayoutGroup& other);

  Engine::LayoutPadding m_Padding;

  int32_t ItemCount() const { return m_ItemCount; }
  // While playing and enabled, a new count re-creates the pool.
  void SetItemCount(int32_t count);
  float ViewportOverflow() const { return m_ViewportOverflow; }
  void SetViewportOverflow(float v) { m_ViewportOverflow = v; }
  PooledGridLayoutElement* ItemTemplate() const { return m_ItemTemplate.get(); }
  void SetItemTemplate(PooledGridLayoutElement* t) { m_ItemTemplate = t; }
  Engine::ScrollRect* ScrollRect() const { return m_ScrollRect.get(); }
  void SetScrollRect(Engine::ScrollRect* s) { m_ScrollRect = s; }
  Corner startCorner() const { return m_StartCorner; }
  void SetStartCorner(Corner c) { m_StartCorner = c; MarkDirty(); }
  Axis startAxis() const { return m_StartAxis; }
  void SetStartAxis(Axis a) { m_StartAxis = a; MarkDirty(); }
  Engine::Vector2 cellSize() const { return m_CellSize; }
  void SetCellSize(Engine::Vector2 v) { m_CellSize = v; MarkDirty(); }
  Engine::Vector2 spacing() const { return m_Spacing; }
  void SetSpacing(Engine::Vector2 v) { m_Spacing = v; MarkDirty(); }
  Constraint constraint() const { return m_Constraint; }
  void SetConstraint(Constraint c) { m_Constraint = c; MarkDirty(); }
  int32_t constraintCount() const { return m_ConstraintCount; }
  void SetConstraintCount(int32_t n) { m_ConstraintCount = n; MarkDirty(); }

  void AutoAssignScrollRect();
  void AutoSetViewportOverflow();
  void RefreshElements();

  // The pooled instances, sorted by element index; the pool's reading of the grid.
  const std::vector<Engine::Ref<PooledGridLayoutElement>>& layoutElements() const { return m_LayoutElements; }
  int32_t fittableElements() const { return m_FittableElements; }
  int32_t lowerElementIndex() const { return m_LowerElementIndex; }
  int32_t columnCount() const { return m_ColumnCount; }
  int32_t rowCount() const { return m_RowCount; }
  // Lays the grid out now: its size from the item count, each instance in its cell.
  void LayoutCells();
  void UpdateElementIndices();

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void MarkDirty() { m_Dirty = true; }
  void ComputeShape();
  void CreatePool();
  void Assign(PooledGridLayoutElement& e, int32_t index);
  bool Backward(PooledGridLayoutElement& e);
  bool Forward(PooledGridLayoutElement& e, bool bound);
  void RepairGaps();
  Engine::RectTransform* Viewport() const;

  int32_t m_ItemCount = 0;
  float m_ViewportOverflow = 0;
  Engine::Ref<PooledGridLayoutElement> m_ItemTemplate;
  std::vector<Engine::Ref<PooledGridLayoutElement>> m_LayoutElements;
  Engine::Ref<Engine::ScrollRect> m_ScrollRect;
  float m_LastHorizontalScrollbarValue = 0, m_LastVerticalScrollbarValue = 0;
  int32_t m_FittableElements = 0;
  int32_t m_LowerElementIndex = 0;
  bool m_indicesChangedLastCheck = false, m_indiciesCheckedThisFrame = false, m_initialized = false;
  bool m_ignoreNextScrollbarUpdate = false, m_ignroeNextScrollRectUpdate = false;
  Corner m_StartCorner = Corner::UpperLeft;
  Axis m_StartAxis = Axis::Horizontal;
  Engine::Vector2 m_CellSize = {100, 100};
  Engine::Vector2 m_Spacing;
  Constraint m_Constraint = Constraint::FixedColumnCount;
  int32_t m_ConstraintCount = 2;
  int32_t m_ColumnCount = 0, m_RowCount = 0;
  bool m_Dirty = false;
};
