#pragma once
// When its object starts: waits frame by frame until the core is loaded, then, when the global
// boolean "57821" (false when absent) is true, enables the engine's own analytics service and
// resumes its initialisation.
#include "core/SceneBehaviour.h"
#include "engine/Routine.h"

class AnalyticsSwitchOn : public SceneBehaviour {
  KVRT_TYPE(AnalyticsSwitchOn, SceneBehaviour, "AnalyticsSwitchOn")

 public:
  AnalyticsSwitchOn() = default;
  AnalyticsSwitchOn(const AnalyticsSwitchOn& other) = default;

 protected:
  void Start() override;

 private:
  static Engine::Routine SwitchOnWhenLoaded();
};
