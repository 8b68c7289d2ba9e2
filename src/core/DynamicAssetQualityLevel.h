#pragma once
// A wished asset quality turned into the one the device may use: the forced target, or the
// current device entry's mapping of it, resolved on first read after a Set and kept until the
// next Set.
#include <cstdint>
#include <optional>

#include "content/BundleEnums.h"

// The image quality choices of the shared utilities.
enum class EImageQuality : int32_t { DeviceHigh = 0, DeviceLow = 1, DeviceMedium = 2, High = 3, Medium = 4, Low = 5 };

class DynamicAssetQualityLevel {
 public:
  void Set(AssetQualityLevel target, bool forced);
  // DeviceHigh/Low/Medium map to High/Low/Medium, High/Medium/Low force those; other values
  // change nothing.
  void Set(EImageQuality quality);
  AssetQualityLevel QualityLevel();
  // Set on the shared instance, then its level.
  static AssetQualityLevel GetImageQualityLevel(EImageQuality quality);

 private:
  AssetQualityLevel target_ = AssetQualityLevel::High;
  bool forced_ = false;
  std::optional<AssetQualityLevel> resolved_;
};
