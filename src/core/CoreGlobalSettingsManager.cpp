/*
 * Holds the run's global configuration and derives language, client id and download addresses from
 * it. Init first lays the build settings over the fields' defaults, then corrects and publishes
 * them, so code reading the tier, the bundle mode or the network flags should run after it.
 * Language and client id are static, worked out on first use and kept until ResetStatics. The
 * addresses are built afresh on each call from the tier's base, the build and the platform.
 */
#include "core/CoreGlobalSettingsManager.h"

#include <algorithm>
#include <random>
#include <string_view>
#include <vector>

#include "core/CoreLocalSaveManager.h"
#include "core/CorePlatformManager.h"
#include "core/ErrorPopup.h"
#include "core/SplashCore.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/CoreMessages.h"
#include "engine/Application.h"
#include "engine/AsciiText.h"
#include "engine/BuildSettings.h"
#include "util/CurrentCulture.h"
#include "util/InvariantNumber.h"
#include "util/core/CoreSharedUtils.h"

std::string ToString(ServerTier tier) {
  switch (tier) {
    case ServerTier::DEV: return "DEV";
    case ServerTier::STAGE: return "STAGE";
    case ServerTier::PROD: return "PROD";
    case ServerTier::LOCAL: return "LOCAL";
  }
  // A tier without a name is written as its number; ApplyBuildSettings accepts such numbers.
  return std::to_string(static_cast<int32_t>(tier));
}

const char* ToString(BundleManagerMode mode) {
  return mode == BundleManagerMode::LocalFiles ? "LocalFiles" : "DownloadBundles";
}

const char* ToString(SimplePlatform platform) {
  switch (platform) {
    case SimplePlatform::WIN32: return "WIN32";
    case SimplePlatform::iOS: return "iOS";
    case SimplePlatform::Android: return "Android";
    case SimplePlatform::OSX: return "OSX";
    case SimplePlatform::WEBGL: return "WEBGL";
    case SimplePlatform::Unknown: return "Unknown";
  }
  return "Unknown";
}

namespace {

// The parts of a comma-separated value, empty ones included.
std::vector<std::string> SplitCommas(std::string_view text) {
  std::vector<std::string> parts;
  size_t start = 0;
  // The bound includes the end of the text, so a trailing comma yields a last empty part: "a,,b,"
  // gives "a", "", "b", "". An empty text gives one empty part.
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) comma = text.size();
    parts.emplace_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return parts;
}

void BadSetting(const std::string& name, const std::string& value) {
  Dbg::LogError("Ignoring build setting " + name + "=" + value + ": not a valid value");
}

// A missing setting leaves the field's default in place.
void ReadText(const char* name, std::string& field) {
  if (auto v = Engine::BuildSettings::Get(name)) field = *v;
}

// Accepts true, false, 1 and 0 in either letter case. Another value is logged and the field keeps
// what it had.
void ReadBool(const char* name, bool& field) {
  auto v = Engine::BuildSettings::Get(name);
  if (!v) return;
  const std::string l = Engine::ToLowerAscii(*v);
  if (l == "true" || l == "1")
    field = true;
  else if (l == "false" || l == "0")
    field = false;
  else
    BadSetting(name, *v);
}

}  // namespace

// Overrides fields one by one and never fails: a value that cannot be read is logged and ignored,
// so a bad setting costs only itself.
void CoreGlobalSettingsManager::ApplyBuildSettings() {
  ReadText("version", version);
  ReadText("currentBuild", currentBuild);
  ReadText("currentBuildNumber", currentBuildNumber);
  ReadBool("chartForceOfflineMode", chartForceOfflineMode);
  ReadBool("chartAllowOfflineMode", chartAllowOfflineMode);
  ReadBool("chartTestOfflineMode", chartTestOfflineMode);
  ReadBool("airplaneMode", airplaneMode);
  if (auto v = Engine::BuildSettings::Get("serverTier")) {
    int32_t n = 0;
    const std::string u = *v;
    // Names must match in upper case. Otherwise a whole number from 0 to 99 is taken as the tier,
    // even one without a name: "PROD" and "42" are accepted, "prod" and "100" are logged.
    if (u == "DEV" || u == "STAGE" || u == "PROD" || u == "LOCAL")
      serverTier = u == "DEV" ? ::ServerTier::DEV
                   : u == "STAGE" ? ::ServerTier::STAGE
                   : u == "PROD"  ? ::ServerTier::PROD
                                  : ::ServerTier::LOCAL;
    else if (Invariant::TryParseInt32(u, n) && n >= 0 && n <= 99)
      serverTier = static_cast<::ServerTier>(n);
    else
      BadSetting("serverTier", u);
  }
  // Takes the mode by name or by its number in text form, here 0 or 30.
  if (auto v = Engine::BuildSettings::Get("bundleMode")) {
    if (*v == "DownloadBundles" || *v == "0")
      bundleMode = BundleManagerMode::DownloadBundles;
    else if (*v == "LocalFiles" || *v == "30")
      bundleMode = BundleManagerMode::LocalFiles;
    else
      BadSetting("bundleMode", *v);
  }
  if (auto v = Engine::BuildSettings::Get("supportedLanguages")) {
    std::vector<Engine::SystemLanguage> languages;
    // The list is taken whole or not at all: one unrecognised name keeps the previous languages,
    // rather than dropping just that name.
    bool ok = true;
    for (const std::string& name : SplitCommas(*v)) {
      const Engine::SystemLanguage l = Engine::SystemLanguageFromName(name);
      if (l == Engine::SystemLanguage::Unknown) ok = false;
      languages.push_back(l);
    }
    if (ok)
      supportedLanguages = std::move(languages);
    else
      BadSetting("supportedLanguages", *v);
  }
}

// The build settings must come first, since the version line, the static tier and the bundle mode
// check below all read them.
void CoreGlobalSettingsManager::Init() {
  ApplyBuildSettings();
  if (SplashCore::instance()) {
    // The production tier is left out of the line: version 1.2 with build number 34 logs "1.2
    // (34)" there and "STAGE 1.2 (34)" on the stage tier.
    const std::string tier = serverTier == ::ServerTier::PROD ? "" : ::ToString(serverTier) + " ";
    Dbg::ReleaseLog("**** VERSION: " + tier + version + " (" + currentBuildNumber + ")");
  }
  serverTierStatic_ = serverTier;
  // Local bundle files are accepted only in the editor; elsewhere the mode is switched so that
  // bundles are downloaded.
  if (bundleMode == BundleManagerMode::LocalFiles && !Engine::Application::isEditor()) {
    LogError("Invalid bundleMode " + std::string(::ToString(bundleMode)) + " for non editor platform, changing to network");
    bundleMode = BundleManagerMode::DownloadBundles;
  }
  SetReleaseSettings();
  forceKeepAlive = false;
  // The function captures nothing and looks the manager up on each call, so it sees later changes
  // to the flags and does not hold a pointer to a destroyed manager. Without a live manager it
  // answers with no settings.
  CoreSharedUtils::Env().globalSettings = []() -> std::optional<CoreSharedUtils::NetworkSettings> {
    const CoreGlobalSettingsManager* s = coreInstance();
    if (!s) return std::nullopt;
    return CoreSharedUtils::NetworkSettings{s->airplaneMode, s->chartForceOfflineMode, s->chartAllowOfflineMode};
  };
  CoreSharedUtils::SetInternetCheckAddresses(InternetCheckAddresses());
  // Invariant texts have a decimal point already; texts of the current culture get one too.
  CurrentCulture::UseDecimalPoint();
}

std::vector<std::string> CoreGlobalSettingsManager::InternetCheckAddresses() {
  std::vector<std::string> out;
  if (auto v = Engine::BuildSettings::Get("internetCheckAddresses")) {
    // Empty parts are dropped, so "a,,b" gives two addresses. A value with nothing but commas is
    // logged and the defaults are used.
    for (std::string& part : SplitCommas(*v))
      if (!part.empty()) out.push_back(std::move(part));
    if (!out.empty()) return out;
    BadSetting("internetCheckAddresses", *v);
  }
  return DefaultInternetCheckAddresses();
}

void CoreGlobalSettingsManager::OnApplicationQuit() {
  CoreManagerBase<CoreGlobalSettingsManager>::OnApplicationQuit();
  CoreLocalSaveManager::instance().Save(true);
}

// --- language ---

Engine::SystemLanguage CoreGlobalSettingsManager::language() {
  // The device's language is used only if the settings list it and the registered check confirms
  // it has texts; otherwise it is English. Without a live manager only English counts as
  // supported, and without a check the answer is English too. The result is kept, so both should
  // be in place before the first call.
  if (!language_) {
    const Engine::SystemLanguage device = Engine::DeviceSystemLanguage();
    CoreGlobalSettingsManager* settings = coreInstance();
    const bool supported =
        settings ? std::find(settings->supportedLanguages.begin(), settings->supportedLanguages.end(), device) !=
                       settings->supportedLanguages.end()
                 : device == Engine::SystemLanguage::English;
    const bool localized = localizedTextsCheck_ && localizedTextsCheck_(device);
    language_ = supported && localized ? device : Engine::SystemLanguage::English;
  }
  return *language_;
}

void CoreGlobalSettingsManager::SetLanguage(Engine::SystemLanguage value) {
  // Before a language has been chosen, any value counts as a change and is announced, English
  // included.
  if (language_ && *language_ == value) return;
  // Stored before the message goes out, so listeners that ask for the language get the new one.
  language_ = value;
  CoreMessageManager::SendMessage("OnLanguageChanged", LanaguageChangedMessage());
}

bool CoreGlobalSettingsManager::IsLanguageReversed() {
  const Engine::SystemLanguage l = language();
  return l == Engine::SystemLanguage::French || l == Engine::SystemLanguage::Portuguese ||
         l == Engine::SystemLanguage::Spanish;
}

void CoreGlobalSettingsManager::SetLocalizedTextsCheck(std::function<bool(Engine::SystemLanguage)> check) {
  localizedTextsCheck_ = std::move(check);
}

const std::string& CoreGlobalSettingsManager::ClientID() {
  // Drawn once and kept, so the id is stable until ResetStatics.
  if (clientId_.empty()) {
    // The first group of a random GUID's text form: 8 lower-case hexadecimal digits.
    std::random_device device;
    std::uniform_int_distribution<uint32_t> draw;
    const uint32_t bits = draw(device);
    static const char* kHex = "0123456789abcdef";
    // Goes from the highest four bits to the lowest and keeps leading zeros: 0x2F becomes
    // "0000002f".
    for (int shift = 28; shift >= 0; shift -= 4) clientId_ += kHex[(bits >> shift) & 0xF];
  }
  return clientId_;
}

void CoreGlobalSettingsManager::ResetStatics() {
  language_.reset();
  clientId_.clear();
  serverTierStatic_ = ::ServerTier::DEV;
  localizedTextsCheck_ = nullptr;
}

// --- addresses ---

std::string CoreGlobalSettingsManager::NeedsOverride(const char* name) {
  ErrorPopup::OpenPopupWithText(std::string(name) + " Needs to be overridden in GlobalSettingsManager");
  return "-1";
}

std::string CoreGlobalSettingsManager::ProjectDefine() {
  DBG_LOG("Project Define not overridden!");
  return "";
}

// Local and unnamed numeric tiers share the development address.
std::string CoreGlobalSettingsManager::GetCDNBaseURL() {
  switch (serverTier) {
    case ::ServerTier::STAGE: return StageBaseURL();
    case ::ServerTier::PROD: return ProdBaseURL();
    default: return DevBaseURL();
  }
}

std::string CoreGlobalSettingsManager::GetSharedBaseURL() {
  switch (serverTier) {
    case ::ServerTier::STAGE: return StageSharedBaseURL();
    case ::ServerTier::PROD: return SharedBaseURL();
    default: return DevSharedBaseURL();
  }
}

// The build follows the base directly, so the base has to end with a slash: "base/" and build "12"
// give "base/12/charts/".
std::string CoreGlobalSettingsManager::GetNetworkChartURL() {
  networkChartURL_ = GetCDNBaseURL() + currentBuild + "/charts/";
  return networkChartURL_;
}

std::string CoreGlobalSettingsManager::GetNetworkAssetBundleURL() {
  // The platform is the one found at run time, in lower case, so iOS uses the folder "ios".
  networkAssetBundleURL_ = GetCDNBaseURL() + currentBuild + "/assetBundles/" +
                           Engine::ToLowerAscii(::ToString(CorePlatformManager::GetSimplePlatformFromRunTime())) + "/";
  return networkAssetBundleURL_;
}

// The build is not part of this path, so builds with the same base address and platform share one
// folder.
std::string CoreGlobalSettingsManager::GetNetworkHashedAssetBundleURL() {
  networkHashedAssetBundleURL_ =
      GetCDNBaseURL() + "/Bundles/" + Engine::ToLowerAscii(::ToString(CorePlatformManager::GetSimplePlatformFromRunTime())) + "/";
  return networkHashedAssetBundleURL_;
}

std::shared_ptr<ServerEnvironment> CoreGlobalSettingsManager::GetServerEnvironmentByName(std::string_view name) const {
  const std::string wanted = Engine::ToLowerAscii(name);
  // Letter case is ignored, empty entries are skipped and the first match wins when names repeat.
  for (const auto& e : serverEnvironments)
    if (e && Engine::EqualsIgnoreAsciiCase(e->name, wanted)) return e;
  return nullptr;
}

// An unknown name leaves the current environment as it is.
void CoreGlobalSettingsManager::SetServerEnvironmentByName(std::string_view name) {
  auto e = GetServerEnvironmentByName(name);
  if (e && e != currentServerEnvironment) currentServerEnvironment = e;
}
