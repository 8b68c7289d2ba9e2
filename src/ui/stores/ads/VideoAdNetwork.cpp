/*
 * Connects a shared video-ad SDK to the ads manager through one event handler. Initialize reads
 * the settings, configures the SDK and registers the handler; RequestAd then starts a load once
 * the deadline has passed. OnAdEvent keeps the availability flag in step with the SDK's replies
 * and turns the end of an ad into a completion report. Failed shows go through FailedToShow,
 * clicks and closes through OnAdWatched.
 */
#include "ui/stores/ads/VideoAdNetwork.h"

#include "data/charts/GlobalChartData.h"
#include "engine/AdSdks.h"
#include "engine/Time.h"
#include "ui/stores/ads/AdsManager.h"

Engine::VideoAdSdk& VideoAdNetwork::Sdk() {
  static Engine::VideoAdSdk sdk;
  return sdk;
}

void VideoAdNetwork::Initialize(const std::string& name, AdsManager* adsManager) {
  BaseAdNetwork::Initialize(name, adsManager);
  PLACEMENT_ID = GlobalChartData::GetIntWithDefID("56334", PLACEMENT_ID);
  REQUEST_DELAY_AFTER_INIT = GlobalChartData::GetIntWithDefID("56344", REQUEST_DELAY_AFTER_INIT);
  REQUEST_DELAY_AFTER_FAILURE = GlobalChartData::GetIntWithDefID("56343", REQUEST_DELAY_AFTER_FAILURE);
  REQUEST_DELAY_AFTER_SUCCESS = GlobalChartData::GetIntWithDefID("56333", REQUEST_DELAY_AFTER_SUCCESS);
  REQUEST_RETRY_DELAY = GlobalChartData::GetIntWithDefID("56342", REQUEST_RETRY_DELAY);
  Engine::VideoAdSdk& sdk = Sdk();
  sdk.Initialize(false);
  sdk.SetStaging(false);
  sdk.SetTestMode(false);
  // Each switch is sent in one direction only, and the other value makes no call. With the
  // fallback values just the small click button is sent, as off.
  if (!GlobalChartData::GetBoolWithDefID("56340", false)) sdk.SetSmallClickButton(false);
  if (GlobalChartData::GetBoolWithDefID("56339", false)) sdk.SetLandscapeLock(true);
  if (GlobalChartData::GetBoolWithDefID("56338", false)) sdk.SetBackButton(true);
  if (GlobalChartData::GetBoolWithDefID("56337", false)) sdk.SetCloseButton(true);
  if (!GlobalChartData::GetBoolWithDefID("56336", true)) sdk.SetCloseAtEnd(false);
  sdk.SetBumperName(GlobalChartData::GetStringWithDefID("56335", "Tarrowind - Brightmoss!"));
  // The handler keeps a plain pointer to this network inside the static SDK; handlerOwner_ records
  // whose handler it is so that Destroy clears only its own.
  sdk.SetEventHandler([this](int32_t placementId, Engine::VideoAdEvent event) { OnAdEvent(placementId, event); });
  handlerOwner_ = this;
  SetNextRequestTs(REQUEST_DELAY_AFTER_INIT);
}

void VideoAdNetwork::Destroy() {
  // A network made after this one (a game reset) keeps the handler it registered.
  if (handlerOwner_ != this) return;
  Sdk().SetEventHandler({});
  handlerOwner_ = nullptr;
}

void VideoAdNetwork::SetNextRequestTs(int32_t delaySeconds) {
  _nextRequestTs = Engine::Time::time() + static_cast<float>(delaySeconds);
}

bool VideoAdNetwork::RequestAd() {
  if (Engine::Time::time() < _nextRequestTs) return false;
  // Set before the load, so a failure event arriving during the call can replace it with the
  // failure delay.
  SetNextRequestTs(REQUEST_RETRY_DELAY);
  Sdk().Load(PLACEMENT_ID);
  return true;
}

void VideoAdNetwork::ShowAd(AdPlacementType placementType) {
  if (_isAdAvailable) {
    _currentPlacementType = placementType;
    if (adsManager_) adsManager_->OnAdStarted(*this, placementType);
    // The start has already been reported here, so if the SDK no longer has the ad, FailedToShow
    // follows with the matching unwatched completion.
    if (Sdk().HasAd(PLACEMENT_ID)) {
      Sdk().Play(PLACEMENT_ID);
      return;
    }
  }
  FailedToShow();
}

// Resets the state before telling the manager, so a query made during the completion sees no ad
// and a running failure delay.
void VideoAdNetwork::FailedToShow() {
  SetNextRequestTs(REQUEST_DELAY_AFTER_FAILURE);
  _isAdAvailable = false;
  _currentPlacementType = AdPlacementType::Unknown;
  if (adsManager_) adsManager_->OnAdCompleted(*this, false, false);
}

void VideoAdNetwork::OnAdEvent(int32_t, Engine::VideoAdEvent event) {
  using E = Engine::VideoAdEvent;
  switch (event) {
    case E::Loaded:
      _isAdAvailable = true;
      if (adsManager_) adsManager_->OnAdNetworkReplied(*this, true);
      break;
    // An empty reply is handled as a failed load: with the default delay of 10, a reply at time 50
    // blocks new loads until 60.
    case E::Empty:
    case E::FailedToLoad:
      SetNextRequestTs(REQUEST_DELAY_AFTER_FAILURE);
      _isAdAvailable = false;
      if (adsManager_) adsManager_->OnAdNetworkReplied(*this, false);
      _currentPlacementType = AdPlacementType::Unknown;
      break;
    case E::FailedToShow: FailedToShow(); break;
    case E::Clicked: OnAdWatched(true, true); break;
    // Only noted here; the report waits for the close event, and an ad closed before its end is
    // reported as unwatched.
    case E::Ended: _adFullyWatched = true; break;
    case E::Closed: OnAdWatched(_adFullyWatched, false); break;
    case E::AlreadyLoaded:
    case E::Shown: break;
  }
}

// The manager is told first, while the placement and availability are still set; the reset
// afterwards makes a new load necessary before the next show.
void VideoAdNetwork::OnAdWatched(bool watchedFullAd, bool clickedAd) {
  if (adsManager_) adsManager_->OnAdCompleted(*this, watchedFullAd, clickedAd);
  _adFullyWatched = false;
  _isAdAvailable = false;
  SetNextRequestTs(REQUEST_DELAY_AFTER_SUCCESS);
  _currentPlacementType = AdPlacementType::Unknown;
}
