/*
 * Treats a house promotion as a timed wait: ShowAd reports the start and counts it as open, and
 * when the wait ends OnAdCompleted closes it and reports it watched.
 */
#include "ui/stores/ads/OstrovaneAdNetwork.h"

#include "core/routines/WaitController.h"
#include "data/charts/GlobalChartData.h"
#include "ui/stores/ads/AdsManager.h"

bool OstrovaneAdNetwork::IsAdAvailable(AdPlacementType) { return _numAdsWatchedThisSession < _maxAdsPerSession; }

void OstrovaneAdNetwork::ShowAd(AdPlacementType placementType) {
  if (adsManager_) adsManager_->OnAdStarted(*this, placementType);
  ++shown_;
  // The promotion closes by itself; a network lives as long as its manager.
  Engine::Ref<AdsManager> manager(adsManager_);
  OV::Waiters::WaitController::DoAfterWait(GlobalChartData::GetFloatWithDefID("56320", 0.0f), [manager, this] {
    if (manager) OnAdCompleted();
  });
}

void OstrovaneAdNetwork::OnAdCompleted() {
  // With no promotion open the call is ignored, so the open count cannot drop below zero.
  if (shown_ == 0) return;
  --shown_;
  ++_numAdsWatchedThisSession;
  if (adsManager_) adsManager_->OnAdCompleted(*this, true, false);
}
