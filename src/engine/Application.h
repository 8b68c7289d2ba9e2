#pragma once
// Data paths, device facts and application events. Threads: main thread only.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/Delegate.h"

namespace Engine {

enum class RuntimePlatform { WindowsPlayer, IPhonePlayer, Android, OSXPlayer, WebGLPlayer, LinuxPlayer };
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
enum class ThreadPriority { Low = 0, BelowNormal = 1, Normal = 2, High = 4 };
// The kind of device the runtime reports.
enum class DeviceType { Unknown = 0, Handheld = 1, Console = 2, Desktop = 3 };

// Device facts. They are settings so that tests and the headless client choose them.
// Which shadows the quality settings draw.
enum class ShadowQuality : int32_t { Disable = 0, HardOnly = 1, All = 2 };

struct DeviceFacts {
  RuntimePlatform platform = RuntimePlatform::Android;
  bool isEditor = false;
  std::string deviceModel = "Headless";
  std::string deviceUniqueIdentifier = "00000000000000000000000000000000";
  std::string operatingSystem = "Android OS 13 / API-33";
  std::string systemLanguage = "English";
  std::string regionCode = "US";  // the device locale's two-letter country code
  int systemMemorySize = 4096;  // MB
  int processorCount = 8;
  std::string version = "1.0";
  std::string identifier = "com.kvrt.client";
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  // The screen in pixels; cameras without a target texture read it every time, so a change
  // reaches their pixel rectangles at once.
  int screenWidth = 1920;
  int screenHeight = 1080;
  float screenDpi = 420;
  // The named quality levels, lowest first, and the one in use (an index into them).
  std::vector<std::string> qualityLevelNames = {"Low", "High"};
  int qualityLevel = 0;
  int vSyncCount = 1;
  ShadowQuality shadows = ShadowQuality::All;
  ThreadPriority backgroundLoadingPriority = ThreadPriority::Normal;
  bool runInBackground = false;
  // 0 to 1; -1 when the device gives no reading.
  float batteryLevel = 1;
  int touchCount = 0;
  DeviceType deviceType = DeviceType::Handheld;
  bool supportsAccelerometer = true;
};

// Application-level facts and events of the running runtime.
class Application {
 public:
  static const std::filesystem::path& persistentDataPath();
  static const std::filesystem::path& temporaryCachePath();
  static const std::filesystem::path& streamingAssetsPath();  // packaged content (read-only)
  static const std::filesystem::path& dataPath();

  static RuntimePlatform platform();
  static bool isEditor();
  static bool isMobilePlatform();
  // None of the runtime's platforms is a console.
  static bool isConsolePlatform() { return false; }
  static bool isPlaying();
  static const std::string& version();
  static const std::string& identifier();
  static const std::string& systemLanguage();
  // The device's region (DeviceFacts::regionCode), as the locale service gives it.
  static const std::string& regionCode();
  static NetworkReachability internetReachability();
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static ThreadPriority backgroundLoadingPriority();
  static void SetBackgroundLoadingPriority(ThreadPriority priority);
  static bool runInBackground();
  static void SetRunInBackground(bool run);
  static bool isFocused();

  // Requests the end of the run: quit events go out and the frame loop stops after this frame.
  static void Quit(int exitCode = 0);
  static void OpenURL(const std::string& url);  // recorded; the headless runtime opens nothing

  // The device asks the application to quit (its back key, a close request): raises
  // quitRequested, or quits at once when nobody listens.
  static void RequestQuit();
  static Delegate<void()>& quitRequested();
  // Raised just before the runtime quits.
  static Delegate<void()>& quitting();
  static Delegate<void(bool)>& focusChanged();
};

class SystemInfo {
 public:
  static const std::string& deviceModel();
  static const std::string& deviceUniqueIdentifier();
  static const std::string& operatingSystem();
  static int systemMemorySize();
  static int processorCount();
  static float batteryLevel();
  static DeviceType deviceType();
  static bool supportsAccelerometer();
  // The gyroscope flag of the input state (Input::SetGyroSupported).
  static bool supportsGyroscope();
};

}  // namespace Engine
