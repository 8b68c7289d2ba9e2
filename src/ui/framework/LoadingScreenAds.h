#pragma once
// What the loading screen asks of the ads manager and the advert windows above it, without their
// classes: whether a manager runs, the player's eligibility for forced and rewarded adverts, asking
// for one, whether an interstitial is due and available, and the offer and forced-advert notice
// windows. Defined with the ads (ui/stores/ads/LoadingScreenAds.cpp); every answer is false, and
// every request nothing, without a live ads manager.
#include <cstdint>

#include "net/requests/AdPlacementType.h"

struct LoadingScreenAds {
  static bool ManagerRunning();
  static bool ForcedAdsEligible();
  // Eligible for rewarded adverts, and whether the player turned them off.
  static bool RewardedAdsEligible();
  static bool RewardedAdsDisabledByPlayer();
  static void RequestAd(AdPlacementType placement);
  // An interstitial is due after `loadScreens` loading screens.
  static bool InterstitialDue(AdPlacementType placement, int32_t loadScreens);
  static bool AdAvailable(AdPlacementType placement);
  static void OpenOffer();
  static void OpenForcedNotice();
};
