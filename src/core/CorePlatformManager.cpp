/*
 * Applies one quality level to the engine and lowers the frame rate when the battery or an idle
 * player allows it. Init records the screen size, applies the level the settings manager holds,
 * then starts a routine that waits for the list chart and may replace that level with the one for
 * the device model. SetDeviceQuality stores a level, picks its entry and pushes the values out.
 * MUpdate measures the frame rate, then uses the same cached entry to switch between its own rate
 * and 30.
 */
#include "core/CorePlatformManager.h"

#include <algorithm>
#include <cmath>

#include "core/CoreChartSettings.h"
#include "core/CoreGlobalSettingsManager.h"
#include "core/ErrorCode.h"
#include "core/SplashError.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/CoreMessages.h"
#include "engine/Application.h"
#include "engine/QualitySettings.h"
#include "engine/Routine.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "util/InvariantNumber.h"
#include "util/TextUtf16.h"
#include "core/CorePlatformUtils.h"
#include "util/core/CoreSharedUtils.h"

namespace {

constexpr const char* kFrameRateControl = "45253";
constexpr float kBatteryInterval = 60;

using Entry = CoreDeviceQualitySettingsEntry;
using A = AssetQualityLevel;

std::shared_ptr<Entry> MakeEntry(DeviceQualityLevel level, int32_t fps, bool lowPower, bool control,
                                 Engine::ThreadPriority priority, bool collection, const char* engineLevel,
                                 A high, A medium, A low, AudioQualityLevel audio, int32_t maxResolution) {
  auto e = std::make_shared<Entry>();
  e->deviceQuality = level;
  e->targetFrameRate = fps;
  e->useLowPowerMode = lowPower;
  e->useFrameRateControl = control;
  e->backgroundLoadingPriority = priority;
  e->useConstantCollection = collection;
  e->engineQualityLevelName = engineLevel;
  e->assetQualityMapping = {{A::High, high}, {A::Medium, medium}, {A::Low, low}};
  e->audioQuality = audio;
  e->maxResolution = maxResolution;
  return e;
}

// Expects the model already in lower case, since only the list entries are lowered here. Blank
// entries are skipped so that an empty model name cannot match one.
bool InList(const char* listId, const std::string& model) {
  const auto strings = CoreChartSettings::StringList(listId);
  if (!strings) return false;
  for (const std::string& entry : *strings)
    if (!entry.empty() && TextUtf16::ToLowerInvariant(entry) == model) return true;
  return false;
}

}  // namespace

// --- start-up ---

void CorePlatformManager::Init() {
  ManagerBase::Init();
  // Must come before InitQualityLevel, which may shrink the screen. A second Init keeps the first
  // size, so caps are not worked out from an already reduced one.
  if (!deviceResolution_) deviceResolution_ = std::make_pair(Engine::Screen::width(), Engine::Screen::height());
  InitQualityLevel();
  fpsTimeleft_ = fpsUpdateInterval_;
  Engine::Application::SetRunInBackground(true);
}

void CorePlatformManager::InitQualityLevel() {
  Dbg::ReleaseLog("Initing QUality Level");
  // Writes back the level already held, so it counts as unchanged: the engine gets the values but
  // no OnDeviceQualityChanged goes out.
  SetDeviceQuality(DeviceQuality());
  qualityRoutine_ = StartCoroutine(GetAndroidQualityLevelRoutine());
}

Engine::Routine CorePlatformManager::GetAndroidQualityLevelRoutine() {
  while (!CoreChartSettings::ListChartLoaded()) co_yield nullptr;
  const DeviceQualityLevel verdict = QualityForModel(TextUtf16::ToLowerInvariant(CorePlatformUtils::ModelName()));
  if (verdict != DeviceQuality()) {
    SetDeviceQuality(verdict);
    if (verdict == DeviceQualityLevel::Unsupported) CoreSharedUtils::CoreReset(SplashError::UNSUPPORTED_DEVICE);
  }
}

DeviceQualityLevel CorePlatformManager::QualityForModel(const std::string& model) {
  DeviceQualityLevel level = DeviceQualityLevel::Medium;
  // Each match overwrites the one before, so the order is the priority: a model in both 35050 and
  // 38591 ends as High.
  if (InList("35050", model)) level = DeviceQualityLevel::Unsupported;
  if (InList("35660", model)) level = DeviceQualityLevel::Lowest;
  if (InList("38591", model)) level = DeviceQualityLevel::High;
  return level;
}

// --- quality ---

DeviceQualityLevel CorePlatformManager::DeviceQuality() {
  CoreGlobalSettingsManager* settings = CoreGlobalSettingsManager::coreInstance();
  return settings ? settings->quality : DeviceQualityLevel::High;
}

void CorePlatformManager::SetDeviceQualityValue(DeviceQualityLevel level) {
  if (CoreGlobalSettingsManager* settings = CoreGlobalSettingsManager::coreInstance()) settings->quality = level;
}

CorePlatformManager::SettingsMap CorePlatformManager::SetDeviceQualitySettingsMap() {
  using D = DeviceQualityLevel;
  using P = Engine::ThreadPriority;
  using Au = AudioQualityLevel;
  SettingsMap map;
  map[D::Highest] = MakeEntry(D::Highest, 60, false, true, P::Normal, false, "High", A::High, A::High, A::Low, Au::High, 1440);
  map[D::High] = MakeEntry(D::High, 60, true, true, P::Normal, false, "High", A::High, A::Medium, A::Low, Au::High, 1080);
  map[D::Medium] = MakeEntry(D::Medium, 30, true, true, P::Normal, false, "Low", A::Medium, A::Medium, A::Low, Au::Low, 1080);
  map[D::Low] = MakeEntry(D::Low, 30, false, false, P::Low, false, "Low", A::Medium, A::Low, A::Low, Au::Low, 1080);
  map[D::Lowest] = MakeEntry(D::Lowest, 30, false, false, P::Low, true, "Low", A::Low, A::Low, A::Low, Au::Low, 1080);
  return map;
}

const CorePlatformManager::SettingsMap& CorePlatformManager::DeviceQualitySettingsMap() {
  if (!map_) map_ = SetDeviceQualitySettingsMap();
  return *map_;
}

std::shared_ptr<CoreDeviceQualitySettingsEntry> CorePlatformManager::CurrentDeviceQualitySettings() {
  if (!current_) {
    Dbg::ReleaseLog("Getting Quality Settings From Map");
    const SettingsMap& map = DeviceQualitySettingsMap();
    auto at = map.find(DeviceQuality());
    // Unsupported has no row in the table above, so it runs on the Low values. If an overriding
    // table lacks Low too, a default entry keeps the result non-null.
    if (at == map.end()) at = map.find(DeviceQualityLevel::Low);
    current_ = at != map.end() ? at->second : std::make_shared<CoreDeviceQualitySettingsEntry>();
  }
  return current_;
}

// Both caches go together, because current_ is an entry of the map. The next request rebuilds the
// table through the virtual SetDeviceQualitySettingsMap.
void CorePlatformManager::ResetDeviceQualitySettings() {
  current_.reset();
  map_.reset();
}

void CorePlatformManager::SetDeviceQuality(DeviceQualityLevel level) {
  Dbg::ReleaseLog(std::string("Setting Quality Level To ") + ToString(level));
  // Compared before the store, after which both sides would match. The store and the cache reset
  // must both precede the lookup below, or the old entry would be applied again.
  const bool changed = level != DeviceQuality();
  SetDeviceQualityValue(level);
  if (changed) ResetDeviceQualitySettings();
  const auto entry = CurrentDeviceQualitySettings();
  Engine::Application::SetBackgroundLoadingPriority(entry->backgroundLoadingPriority);
  Engine::Application::SetTargetFrameRate(entry->targetFrameRate);
  Engine::QualitySettings::SetQualityLevel(entry->EngineQualityLevel(), false);
  Dbg::ReleaseLog("Quality level index: " + Invariant::ToString(entry->EngineQualityLevel()));
  Engine::QualitySettings::SetVSyncCount(entry->TargetVSyncCount());
  Dbg::ReleaseLog(std::string("Set Device Quality Level: ") + ToString(level));
  Dbg::ReleaseLog(entry->engineQualityLevelName);
  Dbg::ReleaseLog("Set Frame Rate: " + Invariant::ToString(entry->targetFrameRate));
  Dbg::ReleaseLog("Set Vsync Count: " + Invariant::ToString(entry->TargetVSyncCount()));
  // Scaled from the size recorded at start-up, so repeated changes do not shrink the screen step
  // by step. Before Init there is no size and the cap is skipped.
  if (deviceResolution_) {
    const auto [w, h] = *deviceResolution_;
    const auto capped = CappedResolution(w, h, entry->maxResolution);
    if (capped != std::make_pair(w, h)) CoreSharedUtils::SetResolution(capped.first, capped.second, true);
  }
  // Sent last, so that receivers find the new values already applied.
  if (changed) CoreMessageManager::SendMessage("OnDeviceQualityChanged", DeviceQualityChangedMessage(level));
}

std::pair<int32_t, int32_t> CorePlatformManager::CappedResolution(int32_t width, int32_t height, int32_t maxResolution) {
  const int32_t shorter = std::min(width, height);
  if (width == 0 || height == 0 || maxResolution <= 0 || maxResolution >= shorter) return {width, height};
  // A 1440 by 3200 screen capped at 1080 gives a scale of 0.75 and becomes 1080 by 2400. The
  // shorter side takes the cap itself, so rounding down touches only the longer one.
  const double scale = static_cast<double>(maxResolution) / shorter;
  const auto scaled = [scale](int32_t side) { return static_cast<int32_t>(side * scale); };
  return width <= height ? std::make_pair(maxResolution, scaled(height)) : std::make_pair(scaled(width), maxResolution);
}

void CorePlatformManager::UnsupportedReset() {
  CoreSharedUtils::CoreReset(SplashError::UNSUPPORTED_DEVICE, ErrorCode::DeviceUnsupported());
}

// --- frame rate ---

std::string CorePlatformManager::FPSCurrentString() {
  return Invariant::ToString(static_cast<int32_t>(currentFPS_));
}

PerformanceLevel CorePlatformManager::CurrentPerformance() {
  // The limits are inclusive: exactly 10 is Terrible and exactly 20 is Decent. Before the first
  // measured interval the rate is 0, which reads as Terrible.
  performance_ = currentFPS_ <= 10 ? PerformanceLevel::Terrible
                 : currentFPS_ <= 20 ? PerformanceLevel::Decent
                                     : PerformanceLevel::Good;
  return performance_;
}

bool CorePlatformManager::IsMobilePlatform() { return Engine::Application::isMobilePlatform(); }

bool CorePlatformManager::IsPhone() { return CoreSharedUtils::rootResolution() < 1500; }

// One answer for the whole client: the bundle manager's.
SimplePlatform CorePlatformManager::GetSimplePlatformFromRunTime() {
  using Engine::RuntimePlatform;
  switch (Engine::Application::platform()) {
    case RuntimePlatform::OSXPlayer: return SimplePlatform::OSX;
    case RuntimePlatform::WindowsPlayer: return SimplePlatform::WIN32;
    case RuntimePlatform::IPhonePlayer: return SimplePlatform::iOS;
    case RuntimePlatform::Android: return SimplePlatform::Android;
    case RuntimePlatform::WebGLPlayer: return SimplePlatform::WEBGL;
    case RuntimePlatform::LinuxPlayer: break;
  }
  Dbg::LogError("Application.platform: LinuxPlayer not supported per case");
  return SimplePlatform::Unknown;
}

bool CorePlatformManager::FrameRateControlEnabled() {
  // Looked up once and kept, so a later change of the setting does not reach this object.
  if (!frameRateControl_) frameRateControl_ = CoreChartSettings::GlobalBool(kFrameRateControl, false);
  return *frameRateControl_;
}

void CorePlatformManager::ApplyFrameRate(int32_t frameRate, int32_t vSync) {
  Engine::Application::SetTargetFrameRate(frameRate);
  Engine::QualitySettings::SetVSyncCount(vSync);
}

// Has no end of its own; batteryStarted_ keeps MUpdate from starting a second one.
Engine::Routine CorePlatformManager::BatteryRoutine() {
  while (true) {
    batteryLevel = Engine::SystemInfo::batteryLevel();
    co_yield Engine::WaitForSeconds{kBatteryInterval};
  }
}

void CorePlatformManager::MUpdate() {
  const float dt = Engine::Time::deltaTime();
  fpsTimeleft_ -= dt;
  fpsAccumulator_ += Engine::Time::timeScale() / dt;
  // A zero delta makes the division infinite or NaN, which would stay in the sum and spoil the
  // average, so the sum restarts from 0.
  if (!std::isfinite(fpsAccumulator_)) fpsAccumulator_ = 0;
  ++fpsFrames_;
  if (fpsTimeleft_ <= 0) {
    // Blends the interval's average half and half with the old value: at a steady 60, a start from
    // 0 reads 30, then 45, then 52.5.
    currentFPS_ = (currentFPS_ + fpsAccumulator_ / static_cast<float>(fpsFrames_)) / 2;
    fpsAccumulator_ = 0;
    fpsFrames_ = 0;
    fpsTimeleft_ = fpsUpdateInterval_;
  }
  // Constant collection has nothing to collect here.
  if (!FrameRateControlEnabled()) return;
  if (!batteryStarted_) {
    batteryStarted_ = true;
    batteryRoutine_ = StartCoroutine(BatteryRoutine());
  }
  const auto entry = CurrentDeviceQualitySettings();
  // Low power starts at 30 percent and ends at 40, so a level hovering near one limit does not
  // flip the rate. Entry also needs the engine to be at 60, which idle mode has already changed to
  // 30. A negative level means no reading and neither starts nor ends it.
  if (entry->useLowPowerMode && entry->targetFrameRate >= 60) {
    const bool reading = batteryLevel >= 0;
    if (!lowPowerMode && Engine::Application::targetFrameRate() == 60 && reading && batteryLevel <= 0.3f) {
      lowPowerMode = true;
      ApplyFrameRate(30, 2);
      return;
    }
    if (lowPowerMode) {
      // Until the battery recovers, the idle control below is not reached.
      if (!(reading && batteryLevel >= 0.4f)) return;
      lowPowerMode = false;
      ApplyFrameRate(entry->targetFrameRate, entry->TargetVSyncCount());
    }
  }
  if (entry->useFrameRateControl && entry->targetFrameRate >= 60) {
    const bool allow = AllowFrameRateControlMode();
    // Allowed time must add up to 3 seconds first; a refusal while counting sets it back to 0. The
    // frame that reaches 3 still returns, so the switch comes on a later one. The base
    // AllowFrameRateControlMode refuses, so only an override can start this mode.
    if (!frameRateControlMode && frameRateControlModeTimer < 3) {
      frameRateControlModeTimer = allow ? frameRateControlModeTimer + dt : 0;
      return;
    }
    if (allow && !frameRateControlMode) {
      frameRateControlMode = true;
      ApplyFrameRate(30, 2);
    } else if (frameRateControlMode && !allow) {
      frameRateControlMode = false;
      frameRateControlModeTimer = 0;
      ApplyFrameRate(entry->targetFrameRate, entry->TargetVSyncCount());
    }
  }
}

void CorePlatformManager::ResetStatics() {
  currentFPS_ = 0;
  fpsAccumulator_ = 0;
  fpsFrames_ = 0;
  fpsTimeleft_ = 0;
  // Forgotten so that the next Init records the screen afresh.
  deviceResolution_.reset();
  performance_ = PerformanceLevel::Good;
}
