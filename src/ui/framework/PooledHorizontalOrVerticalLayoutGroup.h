#pragma once
// A pooled list group laying its elements one after another along one axis by the rules of the
// engine's vertical and horizontal groups (padding, spacing, alignment, control and force-expand
// flags). An element's inputs come from its record: with size control its minimum, the larger of
// minimum and preferred, and its flexible size; without, its preferred size twice and no
// flexible size; force-expand raises flexible to at least 1. Negative sizes count as 0.
#include "ui/framework/PooledLayoutGroup.h"

class PooledHorizontalOrVerticalLayoutGroup : public PooledLayoutGroup {
  KVRT_TYPE(PooledHorizontalOrVerticalLayoutGroup, PooledLayoutGroup, "PooledHorizontalOrVerticalLayoutGroup")

 public:
  PooledHorizontalOrVerticalLayoutGroup(const PooledHorizontalOrVerticalLayoutGroup&) = default;
  float m_Spacing = 0;
  bool m_ChildForceExpandWidth = true, m_ChildForceExpandHeight = true;
  bool m_ChildControlWidth = true, m_ChildControlHeight = true;

 protected:
  explicit PooledHorizontalOrVerticalLayoutGroup(int alongAxis) : along_(alongAxis) {}
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1); }

 private:
  Engine::LayoutAxisRun Run(int axis) const;
  std::vector<Engine::LayoutAxisChild>& Records(int axis);
  void CalcAlongAxis(int axis);
  void SetChildrenAlongAxis(int axis);
  int along_ = 1;
  std::vector<Engine::LayoutAxisChild> records_;
};
