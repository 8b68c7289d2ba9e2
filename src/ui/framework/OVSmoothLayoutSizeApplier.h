#pragma once
// On a visible child of an OVSmoothLayout: keeps the proxy's preferred size in line with a
// source layout element (`_srcLayoutElementObject`), or, without one, with the child's own
// rectangle when that changes size (then marking the layout dirty). Vertical by default.
#include "core/SceneBehaviour.h"
#include "engine/CanvasLayout.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"

class OVSmoothLayout;

class OVSmoothLayoutSizeApplier : public SceneBehaviour {
  KVRT_TYPE(OVSmoothLayoutSizeApplier, SceneBehaviour, "OVSmoothLayoutSizeApplier")

 public:
  OVSmoothLayoutSizeApplier() = default;
  OVSmoothLayoutSizeApplier(const OVSmoothLayoutSizeApplier& other)
      : SceneBehaviour(other),
        _applyVertical(other._applyVertical),
        _applyHorizontal(other._applyHorizontal),
        _srcLayoutElementObject(other._srcLayoutElementObject) {}

  bool _applyVertical = true;
  bool _applyHorizontal = false;
  Engine::Ref<Engine::GameObject> _srcLayoutElementObject;

  void Setup(Engine::LayoutElement* inChangeTarget, OVSmoothLayout* inSmoothLayout);

 protected:
  void Update() override;

 private:
  const Engine::ILayoutElement* SourceElement() const;
  Engine::Ref<Engine::Component> _srcLayoutElement;  // the component giving the ILayoutElement
  Engine::Ref<Engine::LayoutElement> _targetLayoutElement;
  Engine::Ref<OVSmoothLayout> _smoothLayout;
  Engine::Ref<Engine::RectTransform> _rectTransform;
  Engine::Vector2 lastSize_{-1, -1};
  bool _isSetup = false;
};
