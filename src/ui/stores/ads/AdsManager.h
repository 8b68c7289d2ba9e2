#pragma once
// The ads manager: whether a video ad may be offered for a placement, loading one from the ad
// networks in the order the player's country gives, showing it and handing the result to the
// caller, with every step sent to the engine's custom-event analytics.
//
// Created by the core; the first "Network.zg" after log-in inits it from the account's country
// code and, when the account's ad flags are exactly 7 (server, region and parent) and the
// platform allows ads (global "56139"), creates the enabled networks ("SA" video "56345", "KI"
// kids "59071", "OV" house "56346", each defaulting to its field). They are ordered by the
// "Networks" of the country's AdCountryEntryDef, then those of "Default" not yet listed; a network
// in neither is dropped.
//
// Rewarded ads go to players eligible for them; with forced ads in use (global "84744") a player
// not eligible for rewarded ads gets forced ads after loading screens instead. An interstitial
// after a loading screen needs the placement's own test, a world, den, party or hideout level
// before and now, "85110" log-ins, "84746" minutes since the last ad and "67188" loading screens.
// In offline (fake-server) mode every placement reads available.
//
// Main thread only; the per-placement counts live in the account, the manager adds to them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/SingletonManagerBase.h"
#include "engine/Analytics.h"
#include "engine/Routine.h"
#include "net/requests/AdPlacementType.h"
#include "ui/stores/ads/BaseAdNetwork.h"

class Message;

enum class AdAvailability : int32_t {
  Available = 0,
  NotAvailable_Generic = 1,
  NotAvailable_Platform = 2,
  NotAvailable_Region = 3,
  NotAvailable_Parent = 4,
  NotAvailable_LimitReached = 5,
};

enum class AdAnalyticsType : int32_t { AdEnabled = 0, AdOptedIn = 1, AdReplied = 2, AdOffered = 3, AdStarted = 4, AdWatched = 5 };

// Bits of the account's AdsAvailabilityFlags.
struct AdsAvailabilityFlag {
  static constexpr int32_t Enabled = 1, Region = 2, Parent = 4, GLOBALLY_ALLOWED = 7;
};

// "MysteryChest" and so on; "Unknown" for a value outside the list.
std::string_view AdPlacementName(AdPlacementType placement);

class AdsManager : public SingletonManagerBase<AdsManager> {
  KVRT_TYPE(AdsManager, SingletonManagerBase<AdsManager>, "AdsManager")

 public:
  // The ad was watched to its end, and its placement.
  using AdCompleteCallback = std::function<void(bool success, AdPlacementType placementType)>;
  // Makes the network of a name ("SA", "KI", "OV"); unset: the built-in networks.
  using NetworkMaker = std::function<std::unique_ptr<BaseAdNetwork>(const std::string& name)>;
  inline static NetworkMaker networkMaker;

  AdsManager() = default;
  AdsManager(const AdsManager& other);
  ~AdsManager() override;

  // Defaults of the globals that switch the networks on.
  bool VIDEO_NETWORK_ENABLED = true;
  bool KIDS_NETWORK_ENABLED = true;
  bool OSTROVANE_ENABLED = true;

  // --- properties ---
  bool AreAdsAvailableForPlatform() const;
  bool AdsEnabledInGlobalChart() const;
  bool AreAdsEnabledOnServer() const;
  bool AreAdsAvailableForRegion() const;
  bool AreAdsAllowedByParent() const;
  bool AreAdsGloballyAllowed() const;
  bool AreAdsEnabledAndInited() const;
  bool AreAdsReadyAndAllowed() const { return AreAdsEnabledAndInited(); }
  bool AllowUpsells() const;
  bool AreUpsellsGloballyEnabled() const { return AreAdsEnabledAndInited() && AllowUpsells(); }
  // User variable "84743" is 1; setting sends 1 or 0.
  bool PlayerDisabledIncentivizedAds() const;
  void SetPlayerDisabledIncentivizedAds(bool disabled);
  bool IsOptedInForAds() const { return !PlayerDisabledIncentivizedAds(); }
  bool PlayerEligibility_ForcedAds() const;
  bool PlayerEligibility_IncentivizedAds() const;
  float MinutesSinceLastAd() const;
  bool networksInitialized() const { return _networksInitialized; }
  bool initedFromLogin() const { return _initedFromLogin; }
  AdPlacementType currentPlacement() const { return _currAdPlacementType; }
  // The names of the networks in the order they are tried.
  std::vector<std::string> NetworkNames() const;
  bool _debugPlayerAds_forced = false;
  bool _debugPlayerAds_incentivized = false;

  // --- operations ---
  void InitFromLogin(const std::string& isoCountryCode);
  void InitNetworks();
  AdAvailability GetAdAvailability(AdPlacementType placementType) const;
  bool IsAdAvailable(AdPlacementType placementType) const {
    return GetAdAvailability(placementType) == AdAvailability::Available;
  }
  static std::string GetAdNotAvailableString(AdAvailability availability, AdPlacementType placementType);
  void ShowAd(AdPlacementType placementType, AdCompleteCallback callback);
  void RequestAd(AdPlacementType placementType, std::function<void(bool)> callback);
  bool ShowInterstialAd(AdPlacementType inType, int32_t inLoadCount) const;
  static bool CanShowAdForCurrentLevel();
  void SetAdsOptIn(bool inValue, AdPlacementType placementType);
  bool HasUserReachedMaxAdsViewedToday(AdPlacementType placementType) const;
  static int32_t GetMaxDailyAdsForPlacementType(AdPlacementType placementType);
  int32_t GetRemainingAdCount(AdPlacementType placementType) const;

  // --- reports of the networks and windows ---
  void OnAdNetworkReplied(const BaseAdNetwork& network, bool adFilled);
  void OnAdStarted(const BaseAdNetwork& network, AdPlacementType placementType);
  void OnAdCompleted(const BaseAdNetwork& network, bool watchedFullAd, bool clickedAd);
  void OnAdOffered(AdPlacementType placementType);

  void MStart() override;
  void MUpdate() override;
  void MOnDestroy() override;

 private:
  void OnUserVarGet(Message& message);
  void ShowAdRoutine(AdPlacementType placementType, const AdCompleteCallback& callback);
  static Engine::Routine RequestAdRoutine(Engine::Ref<AdsManager> self, AdPlacementType placementType,
                                          std::function<void(bool)> callback);
  BaseAdNetwork* FindNetwork(const std::string& name) const;
  std::unique_ptr<BaseAdNetwork> MakeNetwork(const std::string& name) const;
  void SortAdNetworks(const std::string& countryCode);
  void SendAnalytics(AdAnalyticsType type, Engine::AnalyticsFields fields) const;
  void DestroyNetworks();

  std::vector<std::unique_ptr<BaseAdNetwork>> _adNetworks;
  bool _initedFromLogin = false;
  bool _networksInitialized = false;
  bool listening_ = false;
  std::string _isoCountryCode;
  AdPlacementType _currAdPlacementType = AdPlacementType::Unknown;
  AdCompleteCallback _adCompleteCallback;
};
