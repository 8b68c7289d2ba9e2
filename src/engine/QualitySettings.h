#pragma once
// The named quality levels of the device (DeviceFacts::qualityLevelNames, lowest first), the
// one in use, the vertical sync count and the shadows drawn.
#include <string>
#include <vector>

#include "engine/Application.h"

namespace Engine {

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
};

}  // namespace Engine
