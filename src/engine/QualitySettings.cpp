#include "engine/QualitySettings.h"

#include <algorithm>

#include "engine/Runtime.h"

namespace Engine {

const std::vector<std::string>& QualitySettings::names() { return Runtime::Current().device().qualityLevelNames; }

int QualitySettings::GetQualityLevel() { return Runtime::Current().device().qualityLevel; }

void QualitySettings::SetQualityLevel(int index, bool /*applyExpensiveChanges*/) {
  DeviceFacts& d = Runtime::Current().device();
  const int last = static_cast<int>(d.qualityLevelNames.size()) - 1;
  d.qualityLevel = std::clamp(index, 0, std::max(last, 0));
}

int QualitySettings::vSyncCount() { return Runtime::Current().device().vSyncCount; }

void QualitySettings::SetVSyncCount(int count) { Runtime::Current().device().vSyncCount = std::clamp(count, 0, 4); }

ShadowQuality QualitySettings::shadows() { return Runtime::Current().device().shadows; }

void QualitySettings::SetShadows(ShadowQuality quality) { Runtime::Current().device().shadows = quality; }

}  // namespace Engine
