#pragma once
// The "SA" network over the video-ad SDK (one for the whole run), production configuration
// without test or debug mode, for placement id "56334". Loads are throttled like the kids
// network's: after-init "56344" (5 s), failure "56343" (10 s), success "56333" (0 s), retry
// "56342" (15 s). Reports a start when it shows; a click ends the ad as watched and clicked.
// Switches: "56340" small click button, "56339" landscape lock, "56338" back button, "56337"
// close button, "56336" close at the end, "56335" the bumper page name.
#include <cstdint>
#include <string>

#include "ui/stores/ads/BaseAdNetwork.h"

namespace Engine {
class VideoAdSdk;
enum class VideoAdEvent : uint8_t;
}  // namespace Engine

class VideoAdNetwork : public BaseAdNetwork {
 public:
  int32_t PLACEMENT_ID = 24682;
  int32_t REQUEST_DELAY_AFTER_INIT = 5;
  int32_t REQUEST_DELAY_AFTER_FAILURE = 10;
  int32_t REQUEST_DELAY_AFTER_SUCCESS = 0;
  int32_t REQUEST_RETRY_DELAY = 15;

  static Engine::VideoAdSdk& Sdk();

  void Initialize(const std::string& name, AdsManager* adsManager) override;
  void Destroy() override;
  bool IsAdAvailable(AdPlacementType /*placementType*/) override { return _isAdAvailable; }
  bool IsAdAvailable() const { return _isAdAvailable; }
  bool RequestAd() override;
  void ShowAd(AdPlacementType placementType) override;
  void SetNextRequestTs(int32_t delaySeconds);
  void OnAdEvent(int32_t placementId, Engine::VideoAdEvent event);
  void OnAdWatched(bool watchedFullAd, bool clickedAd);

 private:
  void FailedToShow();

  float _nextRequestTs = 0;
  bool _isAdAvailable = false;
  bool _adFullyWatched = false;
  AdPlacementType _currentPlacementType = AdPlacementType::Unknown;
  inline static VideoAdNetwork* handlerOwner_ = nullptr;  // the network the SDK's handler calls
};
