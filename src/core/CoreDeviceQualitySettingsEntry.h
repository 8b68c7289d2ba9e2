#pragma once
// What one device quality level allows: frame rate, low-power and idle frame-rate control,
// background loading priority, constant collection, the engine's named quality level, the asset
// quality a wished one maps to, the audio quality and the cap of the screen's shorter side.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "content/BundleEnums.h"
#include "core/DeviceQualityLevel.h"
#include "core/GlobalSettingsEnums.h"
#include "engine/Application.h"

enum class PerformanceLevel : int32_t { Good = 0, Decent = 10, Terrible = 20 };
const char* ToString(DeviceQualityLevel level);

class CoreDeviceQualitySettingsEntry {
 public:
  DeviceQualityLevel deviceQuality = DeviceQualityLevel::Default;
  int32_t targetFrameRate = 30;
  bool useLowPowerMode = false;
  bool useFrameRateControl = false;
  Engine::ThreadPriority backgroundLoadingPriority = Engine::ThreadPriority::Normal;
  bool useConstantCollection = false;
  std::string engineQualityLevelName = "Low";
  std::map<AssetQualityLevel, AssetQualityLevel> assetQualityMapping;
  AudioQualityLevel audioQuality = AudioQualityLevel::High;
  int32_t maxResolution = -1;

  // 1 for 60 frames a second (or -1, no cap), else 2.
  int32_t TargetVSyncCount() const { return targetFrameRate == 60 || targetFrameRate == -1 ? 1 : 2; }
  // The index of the level name among the engine's names (read once), -1 when it has none.
  int32_t EngineQualityLevel();
  std::string AudioQualityPostfix() const { return audioQuality == AudioQualityLevel::Low ? "/LQ" : "/HQ"; }
  // The mapped level; a gap is logged and the wished level kept.
  AssetQualityLevel GetAdjustedAssetQualityLevel(AssetQualityLevel wished) const;

 private:
  std::optional<int32_t> engineQualityLevel_;
};
