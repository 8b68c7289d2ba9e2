#pragma once
// The named quality levels of the device (DeviceFacts::qualityLevelNames, lowest first), the
// one in use and the vertical sync count.
#include <string>
#include <vector>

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
};

}  // namespace Engine
