#pragma once
// The game's settings manager: the product's scene after the splash, project names, release
// settings, platform code, and the content addresses, each a build setting with a loopback
// default (see docs/core.md).
#include <string>

#include "core/CoreGlobalSettingsManager.h"

class GlobalSettingsManager : public CoreGlobalSettingsManager {
  KVRT_TYPE(GlobalSettingsManager, CoreGlobalSettingsManager, "GlobalSettingsManager")
  KVRT_MANAGER_INSTANCE(GlobalSettingsManager, CoreGlobalSettingsManager)

 public:
  GlobalSettingsManager() = default;
  GlobalSettingsManager(const GlobalSettingsManager& other) = default;

  bool offlineOnly = false;
  bool showNewsPageInEditor = false;
  // Development switches the running game does not read.
  bool noAutoLoginInEditor = false;
  std::string fakeServerAvatarID;
  bool multipleAvatars = false;
  bool forceNotchOffsetInEditor = false;
  bool forceFlyingInEditor = false;

  std::string PostSplashScene() override { return "TarDownloader"; }
  std::string DataServerProject() override { return "KVM_Dev"; }
  std::string ProjectSVNURL() override;
  std::string DevBaseURL() override;
  std::string ProdBaseURL() override;
  std::string StageBaseURL() override;
  std::string ProdAlternateBaseURL() override;
  std::string StageAlternateBaseURL() override;
  std::string ProjectDefine() override { return "KVRT"; }
  // The content host of the tier, its object-store bucket and the web API host.
  std::vector<std::string> DefaultInternetCheckAddresses() override;
  void SetReleaseSettings() override;

  // The platform code sent with the log-in: "9" desktop, "2" iOS, "4" (main store build) or "3"
  // Android, "-1" otherwise.
  std::string GetPlatformString() const;

 protected:
  void ApplyBuildSettings() override;
};
