#pragma once
// The named quality levels of the device (DeviceFacts::qualityLevelNames, lowest first), the
// one in use, the vertical sync count and the shadows drawn (their distance and projection are
// stored only).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Application.h"

namespace Engine {

// How the shadow cascades are fitted to the view: close to the visible depth, or stable as the
// camera turns.
enum class ShadowProjection : int32_t { CloseFit = 0, StableFit = 1 };

class QualitySettings {
 public:
  static const std::vector<std::string>& names();
  static int GetQualityLevel();
  // An index outside the names is clamped into them; the headless device makes no expensive
  // changes either way.
  static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
  static int vSyncCount();
  static void SetVSyncCount(int count);
  static ShadowQuality shadows();
  static void SetShadows(ShadowQuality quality);
  static float shadowDistance();
  static void SetShadowDistance(float distance);
  static ShadowProjection shadowProjection();
  static void SetShadowProjection(ShadowProjection projection);
};

}  // namespace Engine
