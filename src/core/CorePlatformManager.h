#pragma once
// Decides how hard the game may push the device: the device quality (the settings manager's
// `quality`, then the verdict of the device-model lists 35050, 35660, 38591 once the list
// chart exists), the settings entry of that level applied to the engine (frame rate, vertical
// sync, quality level, loading priority, resolution cap), the frame-rate measure, and lower
// frame rates on a low battery or while the player is idle (global 45253 switches that on).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/CoreDeviceQualitySettingsEntry.h"
#include "core/CoreManagerBase.h"
#include "core/GlobalSettingsEnums.h"

class CorePlatformManager : public CoreManagerBase<CorePlatformManager> {
  KVRT_TYPE(CorePlatformManager, CoreManagerBase<CorePlatformManager>, "CorePlatformManager")

 public:
  using SettingsMap = std::map<DeviceQualityLevel, std::shared_ptr<CoreDeviceQualitySettingsEntry>>;

  CorePlatformManager() = default;
  CorePlatformManager(const CorePlatformManager& other) : CoreManagerBase(other) {}

  void Init() override;
  void MUpdate() override;

  virtual bool AllowFrameRateControlMode() { return false; }
  virtual void InitQualityLevel();
  virtual Engine::Routine GetAndroidQualityLevelRoutine();
  virtual SettingsMap SetDeviceQualitySettingsMap();

  // The settings manager's quality (High without one).
  static DeviceQualityLevel DeviceQuality();
  static void SetDeviceQualityValue(DeviceQualityLevel level);
  void SetDeviceQuality(DeviceQualityLevel level);
  // The entry of the current level, the Low entry for a level without one.
  std::shared_ptr<CoreDeviceQualitySettingsEntry> CurrentDeviceQualitySettings();
  const SettingsMap& DeviceQualitySettingsMap();
  void ResetDeviceQualitySettings();

  static float CurrentFPS() { return currentFPS_; }
  static std::string FPSCurrentString();
  static PerformanceLevel CurrentPerformance();
  // Captured once at start-up.
  static std::optional<std::pair<int32_t, int32_t>> DeviceResolution() { return deviceResolution_; }
  static bool IsMobilePlatform();
  // The UI root height (CoreSharedUtils::rootResolution) is below 1500.
  static bool IsPhone();
  static bool IsLowMemoryDevice() { return true; }
  static SimplePlatform GetSimplePlatformFromRunTime();
  // The verdict of the model lists for a model name: Medium, Unsupported (35050), Lowest
  // (35660), High (38591), later lists winning.
  static DeviceQualityLevel QualityForModel(const std::string& model);
  // The screen size a cap of `maxResolution` pixels on the shorter side gives (unchanged when
  // the cap does not apply).
  static std::pair<int32_t, int32_t> CappedResolution(int32_t width, int32_t height, int32_t maxResolution);
  static void UnsupportedReset();
  static void ResetStatics();

  bool lowPowerMode = false;
  bool frameRateControlMode = false;
  float frameRateControlModeTimer = 0;
  float batteryLevel = -1;

 private:
  bool FrameRateControlEnabled();
  void ApplyFrameRate(int32_t frameRate, int32_t vSync);
  Engine::Routine BatteryRoutine();

  inline static float currentFPS_ = 0;
  inline static float fpsUpdateInterval_ = 0.1f;
  inline static float fpsAccumulator_ = 0;
  inline static int32_t fpsFrames_ = 0;
  inline static float fpsTimeleft_ = 0;
  inline static std::optional<std::pair<int32_t, int32_t>> deviceResolution_;
  inline static PerformanceLevel performance_ = PerformanceLevel::Good;

  std::optional<bool> frameRateControl_;
  bool batteryStarted_ = false;
  Engine::Coroutine batteryRoutine_;
  Engine::Coroutine qualityRoutine_;
  std::shared_ptr<CoreDeviceQualitySettingsEntry> current_;
  std::optional<SettingsMap> map_;
};
