/*
 * Drives a shared rewarded-video SDK through its events and passes load results and finished ads
 * on to the ads manager. Initialize reads the settings and waits for the SDK's init success, which
 * hooks up the ad events and sets the first load deadline. RequestAd starts a load once that
 * deadline has passed, and OnLoaded or OnFailedToLoad brings the answer. A shown ad finishes
 * through OnClosed or OnFailedToShow, which both end in Complete.
 */
#include "ui/stores/ads/KidsAdNetwork.h"

#include "data/charts/GlobalChartData.h"
#include "engine/AdSdks.h"
#include "engine/Time.h"
#include "ui/stores/ads/AdsManager.h"

Engine::RewardedVideoSdk& KidsAdNetwork::Sdk() {
  static Engine::RewardedVideoSdk sdk;
  return sdk;
}

void KidsAdNetwork::Initialize(const std::string& name, AdsManager* adsManager) {
  BaseAdNetwork::Initialize(name, adsManager);
  REQUEST_DELAY_AFTER_INIT = GlobalChartData::GetIntWithDefID("59078", REQUEST_DELAY_AFTER_INIT);
  REQUEST_DELAY_AFTER_FAILURE = GlobalChartData::GetIntWithDefID("59077", REQUEST_DELAY_AFTER_FAILURE);
  REQUEST_DELAY_AFTER_SUCCESS = GlobalChartData::GetIntWithDefID("59079", REQUEST_DELAY_AFTER_SUCCESS);
  REQUEST_RETRY_DELAY = GlobalChartData::GetIntWithDefID("59076", REQUEST_RETRY_DELAY);
  PUBLISHER_ID = GlobalChartData::GetStringWithDefID("59073", PUBLISHER_ID);
  SECURITY_TOKEN = GlobalChartData::GetStringWithDefID("59074", SECURITY_TOKEN);
  Engine::RewardedVideoSdk& sdk = Sdk();
  sdk.initSuccess.Add(this, &KidsAdNetwork::OnInitSuccess);
  sdk.initError.Add(this, &KidsAdNetwork::OnInitError);
  // The SDK outlives this object, so when an earlier network already initialised it, the event
  // hook-up runs directly instead of starting a second init.
  if (sdk.IsInitialized())
    OnInitSuccess();
  else
    sdk.Initialize(PUBLISHER_ID, SECURITY_TOKEN);
}

void KidsAdNetwork::OnInitSuccess() {
  // A repeated success would otherwise hook up the events again and restart the after-init delay.
  if (_isInitialized) return;
  Engine::RewardedVideoSdk& sdk = Sdk();
  sdk.adLoaded.Add(this, &KidsAdNetwork::OnLoaded);
  sdk.adFailedToLoad.Add(this, &KidsAdNetwork::OnFailedToLoad);
  sdk.adShown.Add(this, &KidsAdNetwork::OnShown);
  sdk.adFailedToShow.Add(this, &KidsAdNetwork::OnFailedToShow);
  sdk.adImpression.Add(this, &KidsAdNetwork::OnImpression);
  sdk.rewardReceived.Add(this, &KidsAdNetwork::OnReward);
  sdk.adClosed.Add(this, &KidsAdNetwork::OnClosed);
  sdk.paused = true;
  SetNextRequestTs(REQUEST_DELAY_AFTER_INIT);
  _isInitialized = true;
}

void KidsAdNetwork::OnInitError(const std::string&) {}

// The static SDK holds handlers bound to this object, so they must come off before it goes away.
// The ad events are added only on init success, hence the early return.
void KidsAdNetwork::Destroy() {
  Engine::RewardedVideoSdk& sdk = Sdk();
  sdk.initSuccess.Remove(this, &KidsAdNetwork::OnInitSuccess);
  sdk.initError.Remove(this, &KidsAdNetwork::OnInitError);
  if (!_isInitialized) return;
  sdk.adLoaded.Remove(this, &KidsAdNetwork::OnLoaded);
  sdk.adFailedToLoad.Remove(this, &KidsAdNetwork::OnFailedToLoad);
  sdk.adShown.Remove(this, &KidsAdNetwork::OnShown);
  sdk.adFailedToShow.Remove(this, &KidsAdNetwork::OnFailedToShow);
  sdk.adImpression.Remove(this, &KidsAdNetwork::OnImpression);
  sdk.rewardReceived.Remove(this, &KidsAdNetwork::OnReward);
  sdk.adClosed.Remove(this, &KidsAdNetwork::OnClosed);
  _isInitialized = false;
}

// Replaces the previous deadline, even one further ahead: a retry delay of 30 set at time 100
// gives 130, and a failure delay of 120 set at 102 moves it to 222.
void KidsAdNetwork::SetNextRequestTs(int32_t delaySeconds) {
  _nextRequestTs = Engine::Time::time() + static_cast<float>(delaySeconds);
}

bool KidsAdNetwork::IsAdAvailable(AdPlacementType) { return IsAdAvailable(); }
bool KidsAdNetwork::IsAdAvailable() const { return Sdk().IsRewardedAdLoaded(); }

bool KidsAdNetwork::RequestAd() {
  if (Engine::Time::time() < _nextRequestTs) return false;
  // Set before the load starts, so a failure reported during the call can still replace it with
  // the failure delay.
  SetNextRequestTs(REQUEST_RETRY_DELAY);
  Sdk().LoadRewardedAd();
  return true;
}

void KidsAdNetwork::ShowAd(AdPlacementType placementType) {
  if (IsAdAvailable()) {
    _currentPlacementType = placementType;
    Sdk().ShowRewardedAd();
    return;
  }
  // Without a loaded ad the manager gets an unfilled reply and then an unwatched completion, so
  // the show request still ends in a completion.
  OnFailedToLoad("no ad to show");
  if (adsManager_) adsManager_->OnAdCompleted(*this, false, false);
}

void KidsAdNetwork::OnLoaded() {
  if (adsManager_) adsManager_->OnAdNetworkReplied(*this, true);
}

void KidsAdNetwork::OnFailedToLoad(const std::string&) {
  SetNextRequestTs(REQUEST_DELAY_AFTER_FAILURE);
  if (adsManager_) adsManager_->OnAdNetworkReplied(*this, false);
  _currentPlacementType = AdPlacementType::Unknown;
}

void KidsAdNetwork::OnShown() { _adFullyWatched = false; }
void KidsAdNetwork::OnReward() { _adFullyWatched = true; }
void KidsAdNetwork::OnFailedToShow(const std::string&) { Complete(false, REQUEST_DELAY_AFTER_FAILURE); }
// Counts as watched only if the reward event arrived after the ad was shown and before it closed.
void KidsAdNetwork::OnClosed() { Complete(_adFullyWatched, REQUEST_DELAY_AFTER_SUCCESS); }

void KidsAdNetwork::Complete(bool watched, int32_t delaySeconds) {
  if (adsManager_) adsManager_->OnAdCompleted(*this, watched, false);
  _adFullyWatched = false;
  SetNextRequestTs(delaySeconds);
  _currentPlacementType = AdPlacementType::Unknown;
}
