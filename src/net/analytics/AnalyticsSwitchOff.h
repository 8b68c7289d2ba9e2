#pragma once
// Turns the engine's own analytics service off before the first scene loads: disabled, no device
// statistics, no initialisation on start-up, user tracking limited, performance reporting off.
// The client calls it once before it loads its first scene.
class AnalyticsSwitchOff {
 public:
  static void OnBeforeFirstSceneLoad();
};
