#pragma once
// A size fitter on a visible child of an OVSmoothLayout that reports its measured size to the
// child's proxy instead of resizing itself: per fitted axis it writes the measured minimum
// (MinSize) or preferred size (PreferredSize; an override ≥ 0 wins over the measurement) into the
// proxy's layout element, and on a change marks the layout dirty and rebuilds the proxies'
// layout. Without a layout or a proxy element it fits its own rectangle like any fitter.
#include "engine/CanvasLayout.h"
#include "engine/Object.h"

class OVSmoothLayout;

class OVSmoothLayoutContentSizeReporter : public Engine::ContentSizeFitter {
  KVRT_TYPE(OVSmoothLayoutContentSizeReporter, Engine::ContentSizeFitter, "OVSmoothLayoutContentSizeReporter")

 public:
  OVSmoothLayoutContentSizeReporter() = default;
  OVSmoothLayoutContentSizeReporter(const OVSmoothLayoutContentSizeReporter& other)
      : Engine::ContentSizeFitter(other),
        m_PreferredWidthOverride(other.m_PreferredWidthOverride),
        m_PreferredHeightOverride(other.m_PreferredHeightOverride),
        m_ResetWidthOnEnable(other.m_ResetWidthOnEnable),
        m_ResetHeightOnEnable(other.m_ResetHeightOnEnable) {}

  float m_PreferredWidthOverride = -1, m_PreferredHeightOverride = -1;
  bool m_ResetWidthOnEnable = false, m_ResetHeightOnEnable = false;

  void Setup(Engine::LayoutElement* srcLayoutElement, OVSmoothLayout* smoothLayout);
  void Fit(int axis) override;

 protected:
  void OnEnable() override;

 private:
  Engine::Ref<Engine::LayoutElement> _srcLayoutElement;
  Engine::Ref<OVSmoothLayout> _smoothLayout;
  bool _hadSizeChange = false;
};
