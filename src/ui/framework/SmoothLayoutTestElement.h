#pragma once
// A demonstration element of an OVSmoothLayout: removes, moves and shows or hides itself.
#include "core/SceneBehaviour.h"
#include "engine/Object.h"

class OVSmoothLayout;

class SmoothLayoutTestElement : public SceneBehaviour {
  KVRT_TYPE(SmoothLayoutTestElement, SceneBehaviour, "SmoothLayoutTestElement")

 public:
  SmoothLayoutTestElement() = default;
  SmoothLayoutTestElement(const SmoothLayoutTestElement&) = default;
  Engine::Ref<OVSmoothLayout> _smoothLayout;
  void Setup(OVSmoothLayout* layout) { _smoothLayout = layout; }
  void DestroyElement();
  void MoveUp();
  void MoveDown();
  void SetActiveTrue();
  void SetActiveFalse();
};
