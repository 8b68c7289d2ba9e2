#pragma once
// On the source parent of an OVSmoothLayout: each layout pass over the proxies (horizontal and
// vertical) marks the layout dirty, so the visible children follow the proxies' new places.
// The layout adds one at set-up when the source parent has none.
#include "core/SceneBehaviour.h"
#include "engine/CanvasLayout.h"
#include "engine/Object.h"

class OVSmoothLayout;

class OVSmoothLayoutChangeDetector : public SceneBehaviour, public Engine::ILayoutController {
  KVRT_TYPE(OVSmoothLayoutChangeDetector, SceneBehaviour, "OVSmoothLayoutChangeDetector")

 public:
  OVSmoothLayoutChangeDetector() = default;
  OVSmoothLayoutChangeDetector(const OVSmoothLayoutChangeDetector& other)
      : SceneBehaviour(other), Engine::ILayoutController(other), _smoothLayout(other._smoothLayout) {}

  void Setup(OVSmoothLayout* inSmoothLayout);
  OVSmoothLayout* smoothLayout() const { return _smoothLayout.get(); }
  void SetLayoutHorizontal() override { Notify(); }
  void SetLayoutVertical() override { Notify(); }

 private:
  void Notify();
  Engine::Ref<OVSmoothLayout> _smoothLayout;
};
