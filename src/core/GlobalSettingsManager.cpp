/*
 * Supplies the game's own values to the core settings manager. Each content address is read from
 * the build settings on every call, with a local default, and passes through Address so that it
 * ends in a slash. ApplyBuildSettings extends the base class's reading with one more switch, and
 * the platform code and the internet check list are worked out from the running platform and the
 * server tier.
 */
#include "core/GlobalSettingsManager.h"

#include "core/logging/Dbg.h"
#include "engine/Application.h"
#include "engine/BuildSettings.h"

namespace {

// Content addresses: build settings, with loopback defaults for development and offline runs.
constexpr const char* kDefaultDevBaseURL = "http://127.0.0.1:8080/KVM/";
constexpr const char* kDefaultProdBaseURL = "http://127.0.0.1:8080/";
constexpr const char* kDefaultStageBaseURL = "http://127.0.0.1:8080/";
constexpr const char* kDefaultProdAlternateBaseURL = "http://127.0.0.1:8080/mobile-content/";
constexpr const char* kDefaultStageAlternateBaseURL = "http://127.0.0.1:8080/mobile-content-stage/";
constexpr const char* kDefaultProjectSVNURL = "http://127.0.0.1:8080/svn/";
// The application identifier of the main store build.
constexpr const char* kDefaultMainStoreIdentifier = "com.kvrt.client";

// Every content address ends with "/", since paths are appended to it directly.
std::string Address(const char* name, const char* fallback) {
  std::string value = Engine::BuildSettings::GetString(name, fallback);
  // "content" becomes "content/", while an empty value stays empty instead of turning into a lone
  // "/".
  if (!value.empty() && value.back() != '/') value += '/';
  return value;
}

}  // namespace

std::string GlobalSettingsManager::ProjectSVNURL() { return Address("ProjectSVNURL", kDefaultProjectSVNURL); }
std::string GlobalSettingsManager::DevBaseURL() { return Address("DevBaseURL", kDefaultDevBaseURL); }
std::string GlobalSettingsManager::ProdBaseURL() { return Address("ProdBaseURL", kDefaultProdBaseURL); }
std::string GlobalSettingsManager::StageBaseURL() { return Address("StageBaseURL", kDefaultStageBaseURL); }
std::string GlobalSettingsManager::ProdAlternateBaseURL() {
  return Address("ProdAlternateBaseURL", kDefaultProdAlternateBaseURL);
}
std::string GlobalSettingsManager::StageAlternateBaseURL() {
  return Address("StageAlternateBaseURL", kDefaultStageAlternateBaseURL);
}

void GlobalSettingsManager::ApplyBuildSettings() {
  CoreGlobalSettingsManager::ApplyBuildSettings();
  // A missing setting leaves `offlineOnly` as it was. The comparison is exact, so "TRUE" or "yes"
  // turns it off.
  if (auto v = Engine::BuildSettings::Get("offlineOnly")) offlineOnly = *v == "true" || *v == "1";
}

void GlobalSettingsManager::SetReleaseSettings() {
  Dbg::LogError("SetReleaseSettings");
  airplaneMode = false;
  bundleMode = BundleManagerMode::DownloadBundles;
  showUnlocalizedLabels = false;
  showNewsPageInEditor = false;
}

std::string GlobalSettingsManager::GetPlatformString() const {
  using Engine::RuntimePlatform;
  switch (Engine::Application::platform()) {
    case RuntimePlatform::WindowsPlayer:
    case RuntimePlatform::OSXPlayer:
    case RuntimePlatform::LinuxPlayer: return "9";
    case RuntimePlatform::IPhonePlayer: return "2";
    case RuntimePlatform::Android:
      // The store build is told apart by its application identifier, which a build setting can
      // replace.
      return Engine::Application::identifier() ==
                     Engine::BuildSettings::GetString("mainStoreIdentifier", kDefaultMainStoreIdentifier)
                 ? "4"
                 : "3";
    case RuntimePlatform::WebGLPlayer: break;
  }
  return "-1";
}

std::vector<std::string> GlobalSettingsManager::DefaultInternetCheckAddresses() {
  // Only STAGE gets the stage bucket; every other tier, DEV and LOCAL included, gets the
  // production one.
  std::vector<std::string> out{GetCDNBaseURL(),
                               serverTier == ::ServerTier::STAGE ? StageAlternateBaseURL() : ProdAlternateBaseURL()};
  // The web API host needs a chosen environment with a host that is not empty, so the list has two
  // or three entries.
  if (currentServerEnvironment && !currentServerEnvironment->webAPIHost.empty())
    out.push_back(currentServerEnvironment->webAPIHost);
  return out;
}
