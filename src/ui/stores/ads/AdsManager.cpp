/*
 * Decides whether ads may be shown, creates the ad networks, picks one to serve a placement and
 * reports each stage to analytics. The first OnUserVarGet event after start leads through
 * InitFromLogin to InitNetworks, which builds the enabled networks and puts them in the order
 * wanted for the player's country. Availability checks, requests and showing then walk that list
 * from the front. Showing records the placement and callback of the ad under way, which the
 * completion report reads back. The server's flags, chart values and the player's counters are
 * read afresh on each query.
 */
#include "ui/stores/ads/AdsManager.h"

#include <cmath>
#include <utility>

#include "core/audio/CoreAudioManager.h"
#include "core/scenes/CoreLevelManager.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/charts/AdCountryEntryChartData.h"
#include "data/charts/AdNetworkChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/LevelDef.h"
#include "engine/Application.h"
#include "engine/Time.h"
#include "model/UserInfoMe.h"
#include "net/connection/NetworkManager.h"
#include "net/replies/NetworkEventID.h"
#include "net/requests/AdXtHandler.h"
#include "ui/stores/ads/KidsAdNetwork.h"
#include "ui/stores/ads/OstrovaneAdNetwork.h"
#include "ui/stores/ads/VideoAdNetwork.h"
#include "util/DateTime.h"
#include "util/InvariantNumber.h"
#include "util/core/CoreDateUtils.h"

namespace {

using Me = UserInfo::Me;

constexpr const char* kOptedOutVar = "84743";
constexpr const char* kSettingsVar = "19938";
constexpr int32_t kOptInSettingsBit = 6;

// Looks up with find, so asking about a placement not yet viewed gives 0 without adding an entry
// to the map.
int32_t ViewedToday(AdPlacementType placement) {
  const auto it = Me::adsViewedToday.find(placement);
  return it == Me::adsViewedToday.end() ? 0 : it->second;
}

bool AdLevelType(const std::shared_ptr<LevelDef>& level) {
  if (!level) return false;
  switch (level->levelType) {
    case ELevelType::WORLD:
    case ELevelType::DEN:
    case ELevelType::PARTY:
    case ELevelType::HIDEOUT:
      return true;
    default:
      return false;
  }
}

// A value outside the listed types gives an empty view, which SendAnalytics takes as the sign to
// log an error and send nothing.
std::string_view EventName(AdAnalyticsType type) {
  switch (type) {
    case AdAnalyticsType::AdEnabled: return "ad_enabled";
    case AdAnalyticsType::AdOptedIn: return "ad_optedIn";
    case AdAnalyticsType::AdReplied: return "ad_replied";
    case AdAnalyticsType::AdOffered: return "ad_offered";
    case AdAnalyticsType::AdStarted: return "ad_started";
    case AdAnalyticsType::AdWatched: return "ad_watched";
  }
  return {};
}

Engine::AnalyticsValue Text(std::string_view text) { return std::string(text); }

}  // namespace

// Unknown and values outside the enum both give "Unknown". The views point at literals, so they
// stay valid for the whole run.
std::string_view AdPlacementName(AdPlacementType placement) {
  switch (placement) {
    case AdPlacementType::MysteryChest: return "MysteryChest";
    case AdPlacementType::TreasureHunt: return "TreasureHunt";
    case AdPlacementType::Settings: return "Settings";
    case AdPlacementType::CreateAccount: return "CreateAccount";
    case AdPlacementType::LoadingScreen: return "LoadingScreen";
    case AdPlacementType::ReRollPrize: return "ReRollPrize";
    case AdPlacementType::DiggingGame: return "DiggingGame";
    case AdPlacementType::Unknown: break;
  }
  return "Unknown";
}

// A copy takes the network switches and debug flags only. The networks are held by unique_ptr and
// stay with their owner, and the message listener is registered for one particular object, so
// neither carries over.
AdsManager::AdsManager(const AdsManager& other)
    : SingletonManagerBase(other),
      VIDEO_NETWORK_ENABLED(other.VIDEO_NETWORK_ENABLED),
      KIDS_NETWORK_ENABLED(other.KIDS_NETWORK_ENABLED),
      OSTROVANE_ENABLED(other.OSTROVANE_ENABLED),
      _debugPlayerAds_forced(other._debugPlayerAds_forced),
      _debugPlayerAds_incentivized(other._debugPlayerAds_incentivized) {}

// Does the same clean-up as MOnDestroy for an object that never got that call. After MOnDestroy,
// `listening_` is false and the network list is empty, so nothing is undone twice.
AdsManager::~AdsManager() {
  if (listening_) CoreMessageManager::RemoveListener(NetworkEventID::OnUserVarGet, this, &AdsManager::OnUserVarGet);
  DestroyNetworks();
}

// --- properties ---

bool AdsManager::AreAdsAvailableForPlatform() const {
  // The editor passes whatever the chart says; elsewhere the chart value decides, and a missing
  // one counts as off.
  return Engine::Application::isEditor() || AdsEnabledInGlobalChart();
}
bool AdsManager::AdsEnabledInGlobalChart() const { return GlobalChartData::GetBoolWithDefID("56139", false); }
bool AdsManager::AreAdsEnabledOnServer() const { return (Me::AdsAvailabilityFlags & AdsAvailabilityFlag::Enabled) != 0; }
bool AdsManager::AreAdsAvailableForRegion() const { return (Me::AdsAvailabilityFlags & AdsAvailabilityFlag::Region) != 0; }
bool AdsManager::AreAdsAllowedByParent() const { return (Me::AdsAvailabilityFlags & AdsAvailabilityFlag::Parent) != 0; }
bool AdsManager::AreAdsGloballyAllowed() const {
  // Compares the whole flag word rather than masking it, so one missing bit, or one extra bit, is
  // enough to refuse.
  return Me::AdsAvailabilityFlags == AdsAvailabilityFlag::GLOBALLY_ALLOWED && AreAdsAvailableForPlatform();
}
bool AdsManager::AreAdsEnabledAndInited() const {
  return _initedFromLogin && _networksInitialized && AreAdsGloballyAllowed();
}
bool AdsManager::AllowUpsells() const { return GlobalChartData::GetBoolWithDefID("56221", true); }

// Exactly 1 means opted out; any other stored value counts as opted in.
bool AdsManager::PlayerDisabledIncentivizedAds() const { return Me::GetUserVar(kOptedOutVar) == 1; }
void AdsManager::SetPlayerDisabledIncentivizedAds(bool disabled) { Me::SetUserVar(kOptedOutVar, disabled ? 1 : 0, true, false); }

// With chart value "84744" on, players split in two: those eligible for incentivised ads get
// these, the others get forced ads. With it off, nobody gets forced ads and everybody may get
// incentivised ones. Each debug flag only widens its own test, so with one set both can be true
// for the same player.
bool AdsManager::PlayerEligibility_ForcedAds() const {
  return (GlobalChartData::GetBoolWithDefID("84744", false) && !Me::IsIncentivisedAdsEligible()) || _debugPlayerAds_forced;
}
bool AdsManager::PlayerEligibility_IncentivizedAds() const {
  return !GlobalChartData::GetBoolWithDefID("84744", false) || Me::IsIncentivisedAdsEligible() || _debugPlayerAds_incentivized;
}

float AdsManager::MinutesSinceLastAd() const {
  // With no ad seen yet, this returns the very interval ShowInterstialAd compares against. Its
  // test is "less than", so a first ad isn't held back by the waiting time.
  if (Me::lastAdViewedTime == 0) return GlobalChartData::GetFloatWithDefID("84746", 0.0f);
  // The last-ad time is kept in world-time ticks (the loading screen writes it).
  const int64_t ticks = CoreDateUtils::Now().Ticks() - Me::lastAdViewedTime;
  // The absolute value keeps the result from going negative: a last-ad time 2 minutes ahead of now
  // counts as 2 minutes.
  return static_cast<float>(std::fabs(static_cast<double>(ticks) / static_cast<double>(TimeSpan::TicksPerMinute)));
}

std::vector<std::string> AdsManager::NetworkNames() const {
  std::vector<std::string> names;
  for (const auto& network : _adNetworks) names.push_back(network->Name());
  return names;
}

// --- start-up ---

void AdsManager::MStart() {
  SingletonManagerBase::MStart();
  // Guards against registering twice, and against listening again once login set-up has run.
  if (_initedFromLogin || listening_) return;
  CoreMessageManager::AddListener(NetworkEventID::OnUserVarGet, this, &AdsManager::OnUserVarGet);
  listening_ = true;
}

void AdsManager::OnUserVarGet(Message&) {
  // The listener is dropped on its first event, because later user variable replies would only
  // reach the "already initialized" error in InitFromLogin.
  CoreMessageManager::RemoveListener(NetworkEventID::OnUserVarGet, this, &AdsManager::OnUserVarGet);
  listening_ = false;
  InitFromLogin(Me::IsoCountryCode);
}

// Runs its set-up once. The AdEnabled event goes out whether or not ads are allowed; when they
// aren't, login counts as done while the networks stay uninitialised, and a later
// SetAdsOptIn(true) can try them again.
void AdsManager::InitFromLogin(const std::string& isoCountryCode) {
  if (_initedFromLogin) {
    Dbg::LogError("BM.Ads.AdsManager.InitFromLogin called when already intialized from login");
    return;
  }
  _isoCountryCode = isoCountryCode;
  _initedFromLogin = true;
  const bool allowed = AreAdsGloballyAllowed();
  SendAnalytics(AdAnalyticsType::AdEnabled,
                {{"enabled", allowed}, {"optedIn", !PlayerDisabledIncentivizedAds()}, {"isoCountryCode", _isoCountryCode}});
  if (allowed) InitNetworks();
}

// A set `networkMaker` replaces the built-in choice completely and may return null, which
// InitNetworks skips. Without it, any name other than "SA" and "KI" gives the Ostrovane network.
std::unique_ptr<BaseAdNetwork> AdsManager::MakeNetwork(const std::string& name) const {
  if (networkMaker) return networkMaker(name);
  if (name == "SA") return std::make_unique<VideoAdNetwork>();
  if (name == "KI") return std::make_unique<KidsAdNetwork>();
  return std::make_unique<OstrovaneAdNetwork>();
}

void AdsManager::InitNetworks() {
  if (_networksInitialized) {
    Dbg::LogError("BM.Ads.AdsManager.InitNetworks called when networks already initialized");
    return;
  }
  if (!AreAdsGloballyAllowed()) {
    Dbg::LogError("BM.Ads.AdsManager.InitNetworks not initing networks because ads aren't allowed (from server)");
    return;
  }
  // Each switch passes its present value as the default, so a missing chart entry leaves it as it
  // was.
  VIDEO_NETWORK_ENABLED = GlobalChartData::GetBoolWithDefID("56345", VIDEO_NETWORK_ENABLED);
  KIDS_NETWORK_ENABLED = GlobalChartData::GetBoolWithDefID("59071", KIDS_NETWORK_ENABLED);
  OSTROVANE_ENABLED = GlobalChartData::GetBoolWithDefID("56346", OSTROVANE_ENABLED);
  const std::pair<bool, const char*> wanted[] = {{VIDEO_NETWORK_ENABLED, "SA"}, {KIDS_NETWORK_ENABLED, "KI"}, {OSTROVANE_ENABLED, "OV"}};
  for (const auto& [on, name] : wanted) {
    if (!on) continue;
    std::unique_ptr<BaseAdNetwork> network = MakeNetwork(name);
    if (!network) continue;
    network->Initialize(name, this);
    _adNetworks.push_back(std::move(network));
  }
  // Sorting comes after all networks are created because it also discards those that no list
  // names. The initialised flag is set even if the list ends up empty, so a second call is refused
  // either way.
  SortAdNetworks(_isoCountryCode);
  _networksInitialized = true;
}

// Rebuilds the list in the order of the country's chart entry, followed by networks named only in
// the "Default" entry. With SA, KI and OV created, a country entry of KI and a default of SA, KI,
// the result is KI, SA, and OV is destroyed.
void AdsManager::SortAdNetworks(const std::string& countryCode) {
  std::vector<std::unique_ptr<BaseAdNetwork>> sorted;
  auto take = [&](const std::string& name) {
    for (auto& network : _adNetworks)
      if (network && network->Name() == name) {
        // Moving leaves a null slot in `_adNetworks`, so a name listed twice finds nothing the
        // second time, and the slots still filled at the end are the networks nobody named.
        sorted.push_back(std::move(network));
        return;
      }
  };
  auto alreadyTaken = [&](const std::string& name) {
    for (const auto& network : sorted)
      if (network->Name() == name) return true;
    return false;
  };
  // The network defs one by one, so that defs already read come from the chart's cache.
  auto namesOf = [](const std::shared_ptr<AdCountryEntryDef>& entry) {
    std::vector<std::string> names;
    // A country without an entry gives no names, which leaves the order entirely to "Default".
    if (!entry) return names;
    for (const std::string& id : entry->NetworkDefIDs())
      if (auto def = AdNetworkChartData::GetDefWithDefID(id, true)) names.push_back(def->defName);
    return names;
  };
  if (!countryCode.empty())
    for (const std::string& name : namesOf(AdCountryEntryChartData::GetDefWithDefName(countryCode, false))) take(name);
  for (const std::string& name : namesOf(AdCountryEntryChartData::GetDefWithDefName("Default", false)))
    if (!alreadyTaken(name)) take(name);
  // These get Destroy explicitly before the assignment below deletes them. If neither entry yields
  // a matching name, this covers every network.
  for (auto& dropped : _adNetworks)
    if (dropped) dropped->Destroy();
  _adNetworks = std::move(sorted);
}

// --- availability ---

AdAvailability AdsManager::GetAdAvailability(AdPlacementType placementType) const {
  // The order of tests decides which reason the player is told: server switch, then platform, then
  // region, then set-up, and the networks last. Fake server mode answers first and doesn't look at
  // the networks at all.
  if (NetworkManager::IsFakeServerMode()) return AdAvailability::Available;
  if (!AreAdsEnabledOnServer()) return AdAvailability::NotAvailable_Generic;
  if (!AreAdsAvailableForPlatform()) return AdAvailability::NotAvailable_Platform;
  if (!AreAdsAvailableForRegion()) return AdAvailability::NotAvailable_Region;
  if (!_initedFromLogin || !_networksInitialized) return AdAvailability::NotAvailable_Generic;
  for (const auto& network : _adNetworks)
    if (network->IsAdAvailable(placementType)) return AdAvailability::Available;
  return AdAvailability::NotAvailable_Generic;
}

std::string AdsManager::GetAdNotAvailableString(AdAvailability availability, AdPlacementType) {
  // The general text serves each value without a case of its own, including NotAvailable_Generic.
  const char* defId = "56321";
  switch (availability) {
    case AdAvailability::NotAvailable_Platform: defId = "56679"; break;
    case AdAvailability::NotAvailable_Region: defId = "56681"; break;
    case AdAvailability::NotAvailable_Parent: defId = "56718"; break;
    case AdAvailability::NotAvailable_LimitReached: defId = "56680"; break;
    default: break;
  }
  return LocalizationChartData::GetString(defId);
}

// A placement without a configured maximum has a limit of 0, so it counts as reached from the
// start (0 >= 0). With a maximum of 3, two views leave it open and the third closes it.
bool AdsManager::HasUserReachedMaxAdsViewedToday(AdPlacementType placementType) const {
  return ViewedToday(placementType) >= GetMaxDailyAdsForPlacementType(placementType);
}

int32_t AdsManager::GetMaxDailyAdsForPlacementType(AdPlacementType placementType) {
  const auto it = Me::dailyAdMaxes.find(placementType);
  return it == Me::dailyAdMaxes.end() ? 0 : it->second;
}

// Can go below zero when the maximum is lowered after views were counted: a maximum of 2 with 3
// views gives -1.
int32_t AdsManager::GetRemainingAdCount(AdPlacementType placementType) const {
  return GetMaxDailyAdsForPlacementType(placementType) - ViewedToday(placementType);
}

// --- showing and requesting ---

void AdsManager::ShowAd(AdPlacementType placementType, AdCompleteCallback callback) { ShowAdRoutine(placementType, callback); }

void AdsManager::ShowAdRoutine(AdPlacementType placementType, const AdCompleteCallback& callback) {
  if (!_initedFromLogin) {
    Dbg::LogError("ShowAd called while not inited from login!");
    return;
  }
  if (!IsAdAvailable(placementType)) {
    if (callback) callback(false, placementType);
    return;
  }
  AdXtHandler::RequestAdStart(placementType);
  // Callback and placement are stored before the network is asked to show, because OnAdCompleted
  // reads both and a completion reported from within ShowAd would otherwise find the old values.
  _adCompleteCallback = callback;
  _currAdPlacementType = placementType;
  for (const auto& network : _adNetworks) {
    if (!network->IsAdAvailable(placementType)) continue;
    network->ShowAd(placementType);
    network->OnAdServed();
    // The first network in sorted order with an ad serves it; the rest aren't asked.
    return;
  }
  // Offline every placement reads available though no network may hold an ad: the caller hears
  // back rather than waiting for an ad that never comes.
  Dbg::LogError("ShowAd: no ad network has an ad for " + std::string(AdPlacementName(placementType)));
  // Both fields are cleared before the callback runs, so if it starts another ad, that ad's
  // placement and callback aren't wiped on return.
  _currAdPlacementType = AdPlacementType::Unknown;
  _adCompleteCallback = nullptr;
  if (callback) callback(false, placementType);
}

void AdsManager::RequestAd(AdPlacementType placementType, std::function<void(bool)> callback) {
  if (!_initedFromLogin) {
    Dbg::LogError("RequestAd called while not inited from login!");
    if (callback) callback(false);
    return;
  }
  StartCoroutine(RequestAdRoutine(Engine::Ref<AdsManager>(this), placementType, std::move(callback)));
}

// The pointer doesn't own the network and is good only until the list changes, so code that waits
// a frame must look the name up again.
BaseAdNetwork* AdsManager::FindNetwork(const std::string& name) const {
  for (const auto& network : _adNetworks)
    if (network->Name() == name) return network.get();
  return nullptr;
}

// Asks the networks one at a time until one holds an ad for the placement. It takes the manager as
// a Ref instead of using `this`, so that it can tell after a pause whether the manager still
// exists.
Engine::Routine AdsManager::RequestAdRoutine(Engine::Ref<AdsManager> self, AdPlacementType placementType,
                                             std::function<void(bool)> callback) {
  if (!self->IsAdAvailable(placementType)) {
    const float wait = static_cast<float>(GlobalChartData::GetIntWithDefID("82846", 10));
    // Walked by name and looked up again after each frame, so a network gone meanwhile is skipped.
    for (const std::string& name : self->NetworkNames()) {
      // Each network gets its own full waiting time. With the default of 10 seconds and three
      // networks that accept but never fill, the caller waits about 30 seconds.
      const float deadline = Engine::Time::time() + wait;
      BaseAdNetwork* network = self->FindNetwork(name);
      // A network that declines the request is passed over at once, without using up any waiting
      // time.
      if (!network || !network->RequestAd()) continue;
      while (network && !network->IsAdAvailable(placementType) && Engine::Time::time() <= deadline) {
        co_yield nullptr;
        // If the manager went away during the frame, the routine ends without calling back, since
        // the final availability check needs it.
        if (!self) co_return;
        network = self->FindNetwork(name);
      }
      if (network && network->IsAdAvailable(placementType)) break;
    }
  }
  // Availability is asked again here rather than taken from the loop, so an ad that arrived late
  // from an earlier network still counts as success.
  if (callback) callback(self->IsAdAvailable(placementType));
}

// Applies the pacing rules only and doesn't ask whether a network holds an ad. MysteryChest needs
// an eligible, opted-in player below the daily limit from chart value "56330"; LoadingScreen needs
// a player eligible for forced ads; other placements go straight to the shared tests on level,
// logins, waiting time and load count.
bool AdsManager::ShowInterstialAd(AdPlacementType inType, int32_t inLoadCount) const {
  if (inType == AdPlacementType::MysteryChest) {
    if (!PlayerEligibility_IncentivizedAds() || PlayerDisabledIncentivizedAds()) return false;
    if (ViewedToday(AdPlacementType::MysteryChest) >= GlobalChartData::GetIntWithDefID("56330", 0)) return false;
  } else if (inType == AdPlacementType::LoadingScreen && !PlayerEligibility_ForcedAds()) {
    return false;
  }
  if (!CanShowAdForCurrentLevel()) return false;
  if (Me::NumLogins < GlobalChartData::GetIntWithDefID("85110", 0)) return false;
  if (MinutesSinceLastAd() < GlobalChartData::GetFloatWithDefID("84746", 0.0f)) return false;
  // The count is inclusive: with a threshold of 3, the second load gives false and the third true.
  return inLoadCount >= GlobalChartData::GetIntWithDefID("67188", 0);
}

bool AdsManager::CanShowAdForCurrentLevel() {
  const CoreLevelManager* rooms = CoreLevelManager::coreInstance();
  if (!rooms) return false;
  // Both the level being left and the one being entered must be of an accepted type. A missing
  // level definition fails, so there is no ad without a previous level.
  return AdLevelType(rooms->PreviousLevelDef()) && AdLevelType(rooms->CurrentLevelDef());
}

void AdsManager::SetAdsOptIn(bool inValue, AdPlacementType placementType) {
  Me::SetUserVar(kSettingsVar, kOptInSettingsBit, inValue, false);
  // Every test of being opted in reads "84743": keep it in step with the choice.
  if (PlayerDisabledIncentivizedAds() == inValue) SetPlayerDisabledIncentivizedAds(!inValue);
  // Covers a player whose networks weren't set up at login. InitNetworks checks the permissions
  // itself and logs an error if they still refuse. Opting out leaves existing networks in place.
  if (inValue && !_networksInitialized) InitNetworks();
  SendAnalytics(AdAnalyticsType::AdOptedIn,
                {{"optedIn", inValue}, {"isoCountryCode", _isoCountryCode}, {"placementType", Text(AdPlacementName(placementType))}});
}

// --- reports ---

void AdsManager::OnAdNetworkReplied(const BaseAdNetwork& network, bool adFilled) {
  SendAnalytics(AdAnalyticsType::AdReplied, {{"filled", adFilled}, {"isoCountryCode", _isoCountryCode}, {"network", network.Name()}});
}

void AdsManager::OnAdStarted(const BaseAdNetwork& network, AdPlacementType placementType) {
  // Only OnAdCompleted resumes the music in this class, so a network that reports a start must
  // also report a completion, even for a skipped ad.
  CoreAudioManager::StopMusic();
  SendAnalytics(AdAnalyticsType::AdStarted, {{"placementType", Text(AdPlacementName(placementType))},
                                             {"network", network.Name()},
                                             {"isoCountryCode", _isoCountryCode}});
}

// A view counts towards the daily limit even when the ad wasn't watched to the end. The count
// rises after the callback, so code run from there still sees the number without this ad.
void AdsManager::OnAdCompleted(const BaseAdNetwork& network, bool watchedFullAd, bool clickedAd) {
  const AdPlacementType placement = _currAdPlacementType;
  if (_adCompleteCallback) {
    AdCompleteCallback callback = _adCompleteCallback;  // the callback may show the next ad
    callback(watchedFullAd, placement);
  }
  // A completion without an ad under way counts nothing.
  if (placement != AdPlacementType::Unknown) ++Me::adsViewedToday[placement];
  SendAnalytics(AdAnalyticsType::AdWatched, {{"placementType", Text(AdPlacementName(placement))},
                                             {"network", network.Name()},
                                             {"isoCountryCode", _isoCountryCode},
                                             {"finished", watchedFullAd},
                                             {"clicked", clickedAd}});
  _currAdPlacementType = AdPlacementType::Unknown;
  CoreAudioManager::ResumeMusic();
}

void AdsManager::OnAdOffered(AdPlacementType placementType) {
  SendAnalytics(AdAnalyticsType::AdOffered,
                {{"placementType", Text(AdPlacementName(placementType))}, {"isoCountryCode", _isoCountryCode}});
}

void AdsManager::SendAnalytics(AdAnalyticsType type, Engine::AnalyticsFields fields) const {
  const std::string_view name = EventName(type);
  if (name.empty()) {
    Dbg::LogError("Unknown eventName for AnalyticsType=" + Invariant::ToString(static_cast<int32_t>(type)));
    return;
  }
  Engine::Analytics::CustomEvent(name, std::move(fields));
}

// --- per frame and end ---

void AdsManager::MUpdate() {
  SingletonManagerBase::MUpdate();
  // Networks get no frame updates until login set-up has run.
  if (!_initedFromLogin) return;
  for (const auto& network : _adNetworks) network->MUpdate();
}

void AdsManager::MOnDestroy() {
  SingletonManagerBase::MOnDestroy();
  if (listening_) CoreMessageManager::RemoveListener(NetworkEventID::OnUserVarGet, this, &AdsManager::OnUserVarGet);
  listening_ = false;
  DestroyNetworks();
}

void AdsManager::DestroyNetworks() {
  // Entries are never null here, as InitNetworks skips failed creations and SortAdNetworks keeps
  // only filled slots. Clearing the list afterwards makes a repeated call do nothing.
  for (const auto& network : _adNetworks) network->Destroy();
  _adNetworks.clear();
}
