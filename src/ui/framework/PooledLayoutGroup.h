#pragma once
// Base of the pooled list groups: a layout over plain element records (`m_childrenElements`,
// supplied by the owner) instead of child rectangles. `SetDirty` asks for a pass, run after the
// frame's update: horizontal inputs, horizontal placement, vertical inputs, vertical placement;
// asked during a canvas layout pass, the mark waits one frame. Disabling queues a layout of the
// group's rectangle.
// Elements with `ignoreLayout` take no part.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/CanvasLayout.h"
#include "engine/Math.h"
#include "ui/framework/PooledLayoutElement.h"

class PooledLayoutGroup : public Engine::Behaviour {
  KVRT_TYPE(PooledLayoutGroup, Engine::Behaviour, "PooledLayoutGroup")

 public:
  PooledLayoutGroup() = default;
  PooledLayoutGroup(const PooledLayoutGroup&) = default;

  Engine::LayoutPadding m_Padding;
  Engine::TextAnchor m_ChildAlignment = Engine::TextAnchor::UpperLeft;
  std::vector<PooledLayoutElement> m_childrenElements;
  float minVisiblePosition = 0, maxVisiblePosition = 0;

  void SetDirty();
  bool isDirty() const { return m_IsDirty; }
  // Runs the pass now (what the late pass does when dirty).
  void Rebuild();
  const std::vector<PooledLayoutElement*>& trackedChildrenElements() const { return m_trackedChildrenElements; }
  Engine::Vector2 totalMinSize() const { return m_TotalMinSize; }
  Engine::Vector2 totalPreferredSize() const { return m_TotalPreferredSize; }
  Engine::Vector2 totalFlexibleSize() const { return m_TotalFlexibleSize; }

 protected:
  virtual void CalculateLayoutInputHorizontal();
  virtual void CalculateLayoutInputVertical() = 0;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
  void LateUpdate() override;
  void OnDisable() override;
  void SetTotals(int axis, float min, float preferred, float flexible);
  // Stores the place and drives the element's rectangle (keeping its size) on `axis`.
  static void PlaceElement(PooledLayoutElement& element, int axis, float pos);
  Engine::RectTransform* rect() const;

  std::vector<PooledLayoutElement*> m_trackedChildrenElements;
  Engine::Vector2 m_TotalMinSize, m_TotalPreferredSize, m_TotalFlexibleSize;
  bool m_IsDirty = false;
};
