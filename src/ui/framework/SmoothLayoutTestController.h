/*
 * Two parameterless spawn methods, one for each template, share one private step that does the
 * cloning and layout work.
 */
#pragma once
// A demonstration of OVSmoothLayout: spawns element templates into the layout.
#include "core/SceneBehaviour.h"
#include "engine/Object.h"

class OVSmoothLayout;
class SmoothLayoutTestElement;

class SmoothLayoutTestController : public SceneBehaviour {
  KVRT_TYPE(SmoothLayoutTestController, SceneBehaviour, "SmoothLayoutTestController")

 public:
  SmoothLayoutTestController() = default;
  SmoothLayoutTestController(const SmoothLayoutTestController&) = default;
  // Read through the handle at each spawn; while it is empty, spawning does nothing.
  Engine::Ref<OVSmoothLayout> _smoothLayout;
  Engine::Ref<SmoothLayoutTestElement> _testElementA, _testElementB;
  void SpawnElementA() { Spawn(_testElementA.get()); }
  void SpawnElementB() { Spawn(_testElementB.get()); }

 private:
  void Spawn(const SmoothLayoutTestElement* tpl);
};
