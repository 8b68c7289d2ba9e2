#pragma once
// The "KI" network over the children's rewarded-video SDK (one for the whole run, so after a game
// reset the new network finds it initialised). Loads are throttled: none before the after-init
// delay ("59078", 1 s), the retry delay after a load starts ("59076", 30 s), the failure delay
// after a failed load or show ("59077", 120 s) and the success delay after an ad ("59079", 1 s).
// It reports no start: the music keeps playing. Publisher id "59073", security token "59074".
#include <cstdint>
#include <string>

#include "ui/stores/ads/BaseAdNetwork.h"

namespace Engine {
class RewardedVideoSdk;
}

class KidsAdNetwork : public BaseAdNetwork {
 public:
  int32_t REQUEST_DELAY_AFTER_INIT = 1;
  int32_t REQUEST_DELAY_AFTER_FAILURE = 120;
  int32_t REQUEST_DELAY_AFTER_SUCCESS = 1;
  int32_t REQUEST_RETRY_DELAY = 30;
  std::string PUBLISHER_ID = "40517";
  std::string SECURITY_TOKEN = "Rk4TqW8zLm2XcV7nBp5HsD9yFg3JwQ6e";

  // The run's SDK.
  static Engine::RewardedVideoSdk& Sdk();

  void Initialize(const std::string& name, AdsManager* adsManager) override;
  void Destroy() override;
  bool IsAdAvailable(AdPlacementType placementType) override;
  bool IsAdAvailable() const;
  bool RequestAd() override;
  void ShowAd(AdPlacementType placementType) override;
  void SetNextRequestTs(int32_t delaySeconds);
  bool isInitialized() const { return _isInitialized; }

 private:
  void OnInitSuccess();
  void OnInitError(const std::string& error);
  void OnLoaded();
  void OnFailedToLoad(const std::string& error);
  void OnShown();
  void OnFailedToShow(const std::string& error);
  void OnImpression() {}
  void OnReward();
  void OnClosed();
  void Complete(bool watched, int32_t delaySeconds);

  bool _isInitialized = false;
  float _nextRequestTs = 0;
  bool _adFullyWatched = false;
  AdPlacementType _currentPlacementType = AdPlacementType::Unknown;
};
