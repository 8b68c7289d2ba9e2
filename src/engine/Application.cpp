/*
 * Answers static queries about the application and its device by forwarding to the current
 * Runtime, so no value is cached here. A setter writes the same runtime field that its getter
 * reads, and a change shows on the next call. Apart from isPlaying, the Application calls use the
 * runtime without first asking whether one exists. The gyroscope flag is the exception among the
 * device facts: it comes from Input.
 */
#include "engine/Application.h"

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/TimeState.h"

namespace Engine {

namespace {
Runtime& R() { return Runtime::Current(); }
}  // namespace

const std::filesystem::path& Application::persistentDataPath() { return R().persistentDataPath(); }
const std::filesystem::path& Application::temporaryCachePath() { return R().temporaryCachePath(); }
// Both this and dataPath return the packaged root, so the two paths are equal.
const std::filesystem::path& Application::streamingAssetsPath() { return R().options().packagedRoot; }
const std::filesystem::path& Application::dataPath() { return R().options().packagedRoot; }
RuntimePlatform Application::platform() { return R().device().platform; }
bool Application::isEditor() { return R().device().isEditor; }
// Goes by the platform value alone; deviceType plays no part. The default facts name Android and
// so give true.
bool Application::isMobilePlatform() {
  const auto p = platform();
  return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}
// Exists comes first so that && skips R() when there is no runtime. A runtime that has quit but
// still exists gives false.
bool Application::isPlaying() { return Runtime::Exists() && !R().HasQuit(); }
const std::string& Application::version() { return R().device().version; }
const std::string& Application::identifier() { return R().device().identifier; }
const std::string& Application::systemLanguage() { return R().device().systemLanguage; }
const std::string& Application::regionCode() { return R().device().regionCode; }
NetworkReachability Application::internetReachability() { return R().device().reachability; }
int Application::targetFrameRate() { return R().timeState().targetFrameRate; }
// The number is stored as given, with no range check here.
void Application::SetTargetFrameRate(int fps) { R().timeState().targetFrameRate = fps; }
ThreadPriority Application::backgroundLoadingPriority() { return R().device().backgroundLoadingPriority; }
void Application::SetBackgroundLoadingPriority(ThreadPriority priority) { R().device().backgroundLoadingPriority = priority; }
bool Application::runInBackground() { return R().device().runInBackground; }
void Application::SetRunInBackground(bool run) { R().device().runInBackground = run; }
bool Application::isFocused() { return R().Focused(); }
void Application::Quit(int exitCode) { R().Quit(exitCode); }
void Application::RequestQuit() { R().RequestQuit(); }
// Addresses are appended in call order, and a repeated one is recorded again.
void Application::OpenURL(const std::string& url) {
  Debug::Log("OpenURL: " + url);
  R().openedUrls().push_back(url);
}

// These three hand out the runtime's own delegates by reference, so a listener attaches to the
// runtime that is current at the time of the call.
Delegate<void()>& Application::quitRequested() { return R().quitRequestedEvent(); }
Delegate<void()>& Application::quitting() { return R().quittingEvent(); }
Delegate<void(bool)>& Application::focusChanged() { return R().focusEvent(); }

const std::string& SystemInfo::deviceModel() { return R().device().deviceModel; }
const std::string& SystemInfo::deviceUniqueIdentifier() { return R().device().deviceUniqueIdentifier; }
const std::string& SystemInfo::operatingSystem() { return R().device().operatingSystem; }
int SystemInfo::systemMemorySize() { return R().device().systemMemorySize; }
int SystemInfo::processorCount() { return R().device().processorCount; }
float SystemInfo::batteryLevel() { return R().device().batteryLevel; }
DeviceType SystemInfo::deviceType() { return R().device().deviceType; }
bool SystemInfo::supportsAccelerometer() { return R().device().supportsAccelerometer; }
bool SystemInfo::supportsGyroscope() { return Input::gyroSupported(); }

}  // namespace Engine
