#pragma once
// The build's fixed settings: version and build channel, quality defaults, languages and the
// chosen language, chart and bundle modes, the server tier and the content addresses. Scene
// fields take their values from the build settings (Engine::BuildSettings) of the same name when
// those are given.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/CoreManagerBase.h"
#include "core/GlobalSettingsEnums.h"
#include "core/ServerEnvironment.h"
#include "engine/SystemLanguage.h"

class CoreGlobalSettingsManager : public CoreManagerBase<CoreGlobalSettingsManager> {
  KVRT_TYPE(CoreGlobalSettingsManager, CoreManagerBase<CoreGlobalSettingsManager>, "CoreGlobalSettingsManager")

 public:
  CoreGlobalSettingsManager() = default;
  CoreGlobalSettingsManager(const CoreGlobalSettingsManager& other) = default;

  // --- scene fields ---
  std::string version = "1.0";
  std::string currentBuild = "Dev";
  std::string currentBuildNumber = "0";
  DeviceQualityLevel quality = DeviceQualityLevel::High;
  bool qualityAutoSetOnDevice = true;
  AudioQualityLevel audioQuality = AudioQualityLevel::High;
  std::vector<Engine::SystemLanguage> supportedLanguages = {Engine::SystemLanguage::English};
  bool showUnlocalizedLabels = false;
  bool chartForceOfflineMode = false;
  std::vector<std::string> chartForceOfflineChartNames;
  bool chartAllowOfflineMode = false;
  bool chartTestOfflineMode = false;
  BundleManagerMode bundleMode = BundleManagerMode::DownloadBundles;
  SimplePlatform bundlePlatform = SimplePlatform::iOS;
  bool airplaneMode = false;
  bool forceKeepAlive = false;
  ::ServerTier serverTier = ::ServerTier::DEV;
  std::shared_ptr<ServerEnvironment> currentServerEnvironment;
  std::vector<std::shared_ptr<ServerEnvironment>> serverEnvironments;
  // Development tooling only (not read by the running game).
  bool platformEmulatePhoneInEditor = false;
  bool forceNotchOffsetInEditor = false;
  bool useEditorTestPlatform = false;
  EEditorPlatform editorTestPlatform = EEditorPlatform::MOBILE;
  Engine::SystemLanguage editorLanguage = Engine::SystemLanguage::English;
  bool showEngineVersionPopup = true;
  bool bundleEmulateSlowBundlesInEditor = false;
  bool bundleUseDevBundlesInEditor = true;
  bool bundleUseDownloaderInEditor = false;
  bool bundleUseEditorAssetBundleServer = false;
  std::string bundleEditorAssetBundleServerURL;

  void Init() override;

  // --- language ---
  // The chosen language: on first read the device language when it is supported and has
  // localised texts, else English.
  static Engine::SystemLanguage language();
  // Stores a different language and sends "OnLanguageChanged".
  static void SetLanguage(Engine::SystemLanguage value);
  static bool IsLanguageReversed();
  // Whether the localisation chart has texts for a language (installed by the chart layer;
  // without it no language has texts).
  static void SetLocalizedTextsCheck(std::function<bool(Engine::SystemLanguage)> check);
  // Eight characters of a random GUID, the same for the whole run.
  static const std::string& ClientID();
  // The tier copied by Init.
  static ::ServerTier ServerTier() { return serverTierStatic_; }

  // --- addresses ---
  std::string GetCDNBaseURL();
  std::string GetSharedBaseURL();
  std::string GetNetworkChartURL();
  std::string GetNetworkAssetBundleURL();
  std::string GetNetworkHashedAssetBundleURL();

  bool IsProdMode() const { return serverTier == ::ServerTier::PROD; }
  bool IsStageMode() const { return serverTier == ::ServerTier::STAGE; }
  bool IsDevMode() const { return currentBuild == "Dev"; }
  bool ChartsAndBundlesHashed() const { return serverTier == ::ServerTier::STAGE || serverTier == ::ServerTier::PROD; }

  std::shared_ptr<ServerEnvironment> GetServerEnvironmentByName(std::string_view name) const;
  void SetServerEnvironmentByName(std::string_view name);

  // --- overridden by the game ---
  virtual std::string PostSplashScene() { return "Main"; }
  virtual std::string DataServerProject() { return "Brusk_Dev"; }
  virtual std::string ProjectSVNURL() { return NeedsOverride("ProjectSVNURL"); }
  virtual std::string DevBaseURL() { return NeedsOverride("DevBaseURL"); }
  virtual std::string ProdBaseURL() { return NeedsOverride("ProdBaseURL"); }
  virtual std::string StageBaseURL() { return NeedsOverride("StageBaseURL"); }
  virtual std::string ProdAlternateBaseURL() { return NeedsOverride("ProdAlternateBaseURL"); }
  virtual std::string StageAlternateBaseURL() { return NeedsOverride("StageAlternateBaseURL"); }
  virtual std::string DevSharedBaseURL() { return NeedsOverride("DevSharedBaseURL"); }
  virtual std::string StageSharedBaseURL() { return NeedsOverride("StageSharedBaseURL"); }
  virtual std::string SharedBaseURL() { return NeedsOverride("SharedBaseURL"); }
  virtual std::string ProjectDefine();
  virtual void SetReleaseSettings() {}
  // The three addresses of the internet check: the setting "internetCheckAddresses"
  // (comma-separated) when given, else the game's own hosts.
  std::vector<std::string> InternetCheckAddresses();
  virtual std::vector<std::string> DefaultInternetCheckAddresses() { return {}; }

  // Forgets the language, the client id, the tier and the localisation check (tests).
  static void ResetStatics();

 protected:
  void OnApplicationQuit() override;
  // Takes the scene fields from the build settings of the same names.
  virtual void ApplyBuildSettings();
  static std::string NeedsOverride(const char* name);

 private:
  inline static std::optional<Engine::SystemLanguage> language_;
  inline static std::string clientId_;
  inline static ::ServerTier serverTierStatic_ = ::ServerTier::DEV;
  inline static std::function<bool(Engine::SystemLanguage)> localizedTextsCheck_;
  std::string networkChartURL_;
  std::string networkAssetBundleURL_;
  std::string networkHashedAssetBundleURL_;
};
