/*
 * Reads and writes quality values held in two places: the current runtime's device facts and a
 * runtime service for shadow distance and projection. Setters only store the value, with the level
 * and the sync count clamped first. The accessors need a current runtime for the device facts.
 */
#include "engine/QualitySettings.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/RuntimeService.h"

namespace Engine {

namespace {

// The shadow settings the headless device stores for the run and does not draw.
struct StoredShadowSettings : RuntimeService<StoredShadowSettings> {
  float distance = 150;
  ShadowProjection projection = ShadowProjection::StableFit;
};

}  // namespace

const std::vector<std::string>& QualitySettings::names() { return Runtime::Current().device().qualityLevelNames; }

int QualitySettings::GetQualityLevel() { return Runtime::Current().device().qualityLevel; }

void QualitySettings::SetQualityLevel(int index, bool /*applyExpensiveChanges*/) {
  DeviceFacts& d = Runtime::Current().device();
  const int last = static_cast<int>(d.qualityLevelNames.size()) - 1;
  // With three names, index 7 becomes 2 and -1 becomes 0. With no names last is -1, and the inner
  // max keeps the upper bound at 0, since std::clamp needs its bounds in order.
  d.qualityLevel = std::clamp(index, 0, std::max(last, 0));
}

int QualitySettings::vSyncCount() { return Runtime::Current().device().vSyncCount; }

void QualitySettings::SetVSyncCount(int count) { Runtime::Current().device().vSyncCount = std::clamp(count, 0, 4); }

ShadowQuality QualitySettings::shadows() { return Runtime::Current().device().shadows; }

void QualitySettings::SetShadows(ShadowQuality quality) { Runtime::Current().device().shadows = quality; }

float QualitySettings::shadowDistance() { return StoredShadowSettings::Get().distance; }

// Stored as given, with no range check.
void QualitySettings::SetShadowDistance(float distance) { StoredShadowSettings::Get().distance = distance; }

ShadowProjection QualitySettings::shadowProjection() { return StoredShadowSettings::Get().projection; }

void QualitySettings::SetShadowProjection(ShadowProjection projection) {
  StoredShadowSettings::Get().projection = projection;
}

}  // namespace Engine
