#pragma once
// Stand-ins for the two ad SDKs the ad networks wrap, scripted and recorded (engine/ScriptedLayer.h).
// Neither loads or shows anything: a test or the input script fires their events.
//
// RewardedVideoSdk (the children's rewarded-video network): initialise with a publisher id and a
// security token (neither is kept in the call log), an is-initialised test, load, a loaded test,
// show, a pause flag; events "init_success", "init_error", "loaded", "load_failed", "shown",
// "show_failed", "impression", "reward" and "closed". "loaded" makes an ad available; "shown",
// "show_failed" and "closed" use it up.
//
// VideoAdSdk: initialise (debug on or off), staging and test switches, the player's switches and
// bumper name, one handler of (placement id, event), load, a has-an-ad test and play for a
// placement id; events "loaded", "empty", "load_failed", "already_loaded", "shown",
// "show_failed", "clicked", "ended", "closed", each fired with the placement id.
// Threads: main thread only.
#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "engine/Delegate.h"
#include "engine/ScriptedLayer.h"

namespace Engine {

class RewardedVideoSdk : public ScriptedLayer {
 public:
  RewardedVideoSdk();

  void Initialize(const std::string& publisherId, const std::string& securityToken);
  bool IsInitialized() const { return initialized_; }
  void LoadRewardedAd();
  bool IsRewardedAdLoaded() const { return loaded_; }
  void ShowRewardedAd();
  bool paused = false;

  Delegate<void()> initSuccess;
  Delegate<void(const std::string& error)> initError;
  Delegate<void()> adLoaded;
  Delegate<void(const std::string& error)> adFailedToLoad;
  Delegate<void()> adShown;
  Delegate<void(const std::string& error)> adFailedToShow;
  Delegate<void()> adImpression;
  Delegate<void()> rewardReceived;
  Delegate<void()> adClosed;

 private:
  bool initialized_ = false;
  bool loaded_ = false;
};

enum class VideoAdEvent : uint8_t { Loaded, Empty, FailedToLoad, AlreadyLoaded, Shown, FailedToShow, Clicked, Ended, Closed };

class VideoAdSdk : public ScriptedLayer {
 public:
  VideoAdSdk();

  void Initialize(bool debug);
  void SetStaging(bool staging);
  void SetTestMode(bool test);
  void SetSmallClickButton(bool on);
  void SetLandscapeLock(bool on);
  void SetBackButton(bool on);
  void SetCloseButton(bool on);
  void SetCloseAtEnd(bool on);
  void SetBumperName(const std::string& name);
  void SetEventHandler(std::function<void(int32_t placementId, VideoAdEvent event)> handler);
  void Load(int32_t placementId);
  bool HasAd(int32_t placementId) const { return ready_.count(placementId) > 0; }
  void Play(int32_t placementId);

 private:
  void Deliver(std::span<const std::string> arguments, VideoAdEvent event);
  std::function<void(int32_t, VideoAdEvent)> handler_;
  std::set<int32_t> ready_;
};

}  // namespace Engine
