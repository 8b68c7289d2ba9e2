#pragma once
#include <cstdint>

namespace Engine {

// Internal: the clocks of one runtime, as the frame loop sets them.
struct TimeState {
  double time = 0.0;           // scaled
  double unscaledTime = 0.0;
  double fixedTime = 0.0;
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  float timeScale = 1.0f;
  int32_t frameCount = 0;
  double startReal = 0.0;      // clock reading at start
  double lastFrameReal = 0.0;
  double fixedAccumulator = 0.0;
  bool inFixedStep = false;
  bool inFrame = false;  // between the begin and the end of a frame
  int targetFrameRate = 60;
};

}  // namespace Engine
