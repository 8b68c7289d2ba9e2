/*
 * Answers questions about the device by asking the editor's test platform first and the engine
 * second. The basic answers build on each other: the device type uses the mobile, standalone and
 * console checks, and rotation builds on motion control. Slower or repeated answers sit in one
 * process-wide cache, where an empty string or an unset optional means not yet worked out.
 */
#include "core/CorePlatformUtils.h"

#include <cmath>
#include <optional>

#include "core/CoreGlobalSettingsManager.h"
#include "core/logging/Dbg.h"
#include "engine/Application.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "util/TextUtf16.h"

namespace {

struct PlatformCache {
  std::string deviceType;
  std::string modelName;
  std::optional<bool> motionControlSupported;
  std::optional<bool> rotationSupported;
};

PlatformCache& Cache() {
  static PlatformCache cache;
  return cache;
}

// The editor's test platform, when one is in use.
std::optional<EEditorPlatform> TestPlatform() {
  // The runtime check comes first so that isEditor is not asked before an engine exists.
  if (!Engine::Runtime::Exists() || !Engine::Application::isEditor()) return std::nullopt;
  const CoreGlobalSettingsManager* settings = CoreGlobalSettingsManager::coreInstance();
  if (!settings || !settings->useEditorTestPlatform) return std::nullopt;
  return settings->editorTestPlatform;
}

}  // namespace

double CorePlatformUtils::ScreenDiagonalInches() {
  // A 1080 by 1920 screen at 400 dpi measures 2.7 by 4.8 inches, a diagonal of about 5.5, which
  // DeviceType calls a phone.
  const double dpi = static_cast<double>(Engine::Screen::dpi());
  const double w = Engine::Screen::width() / dpi;
  const double h = Engine::Screen::height() / dpi;
  return std::sqrt(w * w + h * h);
}

bool CorePlatformUtils::IsEditor() { return Engine::Application::isEditor(); }

bool CorePlatformUtils::IsDebug() { return Dbg::isDebugBuild(); }

bool CorePlatformUtils::IsStandalone() { return TestPlatform() == EEditorPlatform::STANDALONE; }

bool CorePlatformUtils::IsMobile() {
  if (const auto test = TestPlatform()) return *test == EEditorPlatform::MOBILE;
  return Engine::Application::isMobilePlatform();
}

bool CorePlatformUtils::IsConsole() {
  if (const auto test = TestPlatform()) return *test == EEditorPlatform::CONSOLE;
  if (IsMobile() || IsStandalone()) return Engine::Application::isConsolePlatform();
  return true;
}

bool CorePlatformUtils::AccelerometerSupported() { return Engine::SystemInfo::supportsAccelerometer(); }

bool CorePlatformUtils::GyroscopeSupported() { return Engine::SystemInfo::supportsGyroscope(); }

// The type is fixed at the first call, so a later change of test platform shows only after
// ResetStatics. Infinity at 0 dpi makes a mobile device a tablet. The result "unknown" needs a
// test platform that is none of the three checked, since without one IsConsole returns true here.
const std::string& CorePlatformUtils::DeviceType() {
  std::string& type = Cache().deviceType;
  if (!type.empty()) return type;
  if (IsMobile())
    type = ScreenDiagonalInches() <= 6.5 ? "phone" : "tablet";
  else if (IsStandalone())
    type = "standalone";
  else
    type = IsConsole() ? "console" : "unknown";
  return type;
}

const std::string& CorePlatformUtils::ModelName() {
  std::string& model = Cache().modelName;
  if (model.empty()) model = Engine::SystemInfo::deviceModel();
  return model;
}

bool CorePlatformUtils::IsChromebook() {
  return TextUtf16::ToLowerInvariant(ModelName()).find("chromebook") != std::string::npos;
}

bool CorePlatformUtils::MotionControlSupported() {
  auto& cached = Cache().motionControlSupported;
  if (!cached) cached = (GyroscopeSupported() || AccelerometerSupported()) && !IsChromebook() && !IsStandalone();
  return *cached;
}

bool CorePlatformUtils::RotationSupported() {
  auto& cached = Cache().rotationSupported;
  if (!cached) cached = MotionControlSupported() && !IsStandalone() && !IsChromebook();
  return *cached;
}

// Assigns over the cache in place, so references handed out earlier stay valid but now read as
// empty.
void CorePlatformUtils::ResetStatics() { Cache() = PlatformCache{}; }
