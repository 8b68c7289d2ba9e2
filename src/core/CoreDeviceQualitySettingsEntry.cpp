/*
 * Turns the settings of one device quality level into values the engine and the asset loading can
 * use. The engine's level is looked up by name and remembered, while asset quality goes through a
 * mapping that falls back to the request.
 */
#include "core/CoreDeviceQualitySettingsEntry.h"

#include <algorithm>

#include "core/CorePlatformManager.h"
#include "core/logging/Dbg.h"
#include "engine/QualitySettings.h"

const char* ToString(DeviceQualityLevel level) {
  switch (level) {
    case DeviceQualityLevel::Default: return "Default";
    case DeviceQualityLevel::Unsupported: return "Unsupported";
    case DeviceQualityLevel::Lowest: return "Lowest";
    case DeviceQualityLevel::Low: return "Low";
    case DeviceQualityLevel::Medium: return "Medium";
    case DeviceQualityLevel::High: return "High";
    case DeviceQualityLevel::Highest: return "Highest";
  }
  // Reached only by a value outside the enum.
  return "Default";
}

int32_t CoreDeviceQualitySettingsEntry::EngineQualityLevel() {
  if (!engineQualityLevel_) {
    const auto& names = Engine::QualitySettings::names();
    const auto at = std::find(names.begin(), names.end(), engineQualityLevelName);
    // The position in the list is the level: with the names "Low", "High", the name "High" gives
    // 1. A miss is remembered as -1 as well, so later changes to the name have no effect.
    engineQualityLevel_ = at == names.end() ? -1 : static_cast<int32_t>(at - names.begin());
  }
  return *engineQualityLevel_;
}

AssetQualityLevel CoreDeviceQualitySettingsEntry::GetAdjustedAssetQualityLevel(AssetQualityLevel wished) const {
  const auto at = assetQualityMapping.find(wished);
  if (at != assetQualityMapping.end()) return at->second;
  Dbg::MLogError<CorePlatformManager>(std::string("Issue with quality level mapping for device quality: ") +
                                      ToString(deviceQuality) + " and target quality " +
                                      std::to_string(static_cast<int32_t>(wished)));
  return wished;
}
