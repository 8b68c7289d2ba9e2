/*
 * Forwards the loading screen's questions to the ads manager, looking the manager up afresh on
 * each call. Without a manager the queries answer false and an ad request is dropped, so callers
 * need no check of their own. The two openers do not ask the manager anything; deciding whether a
 * window is due is left to the caller.
 */
#include "ui/framework/LoadingScreenAds.h"

// The ads manager's and the advert windows' answers to the loading screen.
#include "ui/stores/ads/AdsManager.h"
#include "ui/stores/ads/UI_Window_Ads_Forced_Notification.h"
#include "ui/stores/ads/UI_Window_Ads_Offer.h"

bool LoadingScreenAds::ManagerRunning() { return AdsManager::instance() != nullptr; }

bool LoadingScreenAds::ForcedAdsEligible() {
  const AdsManager* ads = AdsManager::instance();
  return ads && ads->PlayerEligibility_ForcedAds();
}

bool LoadingScreenAds::RewardedAdsEligible() {
  const AdsManager* ads = AdsManager::instance();
  return ads && ads->PlayerEligibility_IncentivizedAds();
}

// False also covers a missing manager, so it does not by itself mean that the player accepts
// rewarded ads.
bool LoadingScreenAds::RewardedAdsDisabledByPlayer() {
  const AdsManager* ads = AdsManager::instance();
  return ads && ads->PlayerDisabledIncentivizedAds();
}

void LoadingScreenAds::RequestAd(AdPlacementType placement) {
  if (AdsManager* ads = AdsManager::instance()) ads->RequestAd(placement, nullptr);
}

bool LoadingScreenAds::InterstitialDue(AdPlacementType placement, int32_t loadScreens) {
  const AdsManager* ads = AdsManager::instance();
  return ads && ads->ShowInterstialAd(placement, loadScreens);
}

bool LoadingScreenAds::AdAvailable(AdPlacementType placement) {
  const AdsManager* ads = AdsManager::instance();
  return ads && ads->IsAdAvailable(placement);
}

void LoadingScreenAds::OpenOffer() { UI_Window_Ads_Offer::OpenWindow(); }
void LoadingScreenAds::OpenForcedNotice() { UI_Window_Ads_Forced_Notification::OpenWindow(); }
