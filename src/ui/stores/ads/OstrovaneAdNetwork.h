#pragma once
// The "OV" network: the game's own house promotion. It never loads (RequestAd is the base one);
// it has an ad while fewer than `_maxAdsPerSession` (0: never) were watched this session. A shown
// promotion reports its start and, when it closes after global "56320" seconds, one more watched
// and completion as watched.
#include <cstdint>

#include "ui/stores/ads/BaseAdNetwork.h"

class OstrovaneAdNetwork : public BaseAdNetwork {
 public:
  bool IsAdAvailable(AdPlacementType placementType) override;
  void ShowAd(AdPlacementType placementType) override;
  void OnAdCompleted();

  int32_t _maxAdsPerSession = 0;
  int32_t _numAdsWatchedThisSession = 0;

 private:
  int32_t shown_ = 0;  // promotions shown and not yet closed
};
