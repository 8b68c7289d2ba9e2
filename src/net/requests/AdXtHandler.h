#pragma once
// Rewarded-ad requests, to the world extension outside a sub-room, restarting the keep-alive,
// unsigned: "ads" (the placement in decimal) before an ad is shown, "admb" to claim the ad
// mystery box, "adc" when the ad was cancelled, "addr" (developer) to reset the ad state.
#include "net/requests/AdPlacementType.h"

class AdXtHandler {
 public:
  static void RequestAdStart(AdPlacementType placementType);
  static void RequestAdMysteryBoxRedeem();
  static void RequestAdCancel();
  static void RequestDebugAdReset();
};
