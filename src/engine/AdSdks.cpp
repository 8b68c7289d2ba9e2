/*
 * Turns scripted events into the state and callbacks of two ad SDKs. Load and show requests only
 * pass a line of text to Call; the loaded flag, the ready set and the callbacks react when an
 * event registered in a constructor is fired. In both classes the state is updated before the
 * listener is told, so a listener that asks whether an ad is available gets the answer that holds
 * after the event.
 */
#include "engine/AdSdks.h"

#include <charconv>

namespace Engine {

namespace {
// An event fired without arguments falls back to the given default text.
std::string First(std::span<const std::string> args, const char* otherwise) {
  return args.empty() ? std::string(otherwise) : args[0];
}
}  // namespace

RewardedVideoSdk::RewardedVideoSdk() : ScriptedLayer("RewardedVideoSdk") {
  OnEvent("init_success", [this](std::span<const std::string>) {
    initialized_ = true;
    initSuccess.Invoke();
  });
  OnEvent("init_error", [this](std::span<const std::string> a) { initError.Invoke(First(a, "init error")); });
  OnEvent("loaded", [this](std::span<const std::string>) {
    loaded_ = true;
    adLoaded.Invoke();
  });
  OnEvent("load_failed", [this](std::span<const std::string> a) { adFailedToLoad.Invoke(First(a, "no fill")); });
  OnEvent("shown", [this](std::span<const std::string>) {
    // A shown ad is used up at once, so another "loaded" event is needed before IsRewardedAdLoaded
    // is true again.
    loaded_ = false;
    adShown.Invoke();
  });
  OnEvent("show_failed", [this](std::span<const std::string> a) {
    loaded_ = false;
    adFailedToShow.Invoke(First(a, "show failed"));
  });
  OnEvent("impression", [this](std::span<const std::string>) { adImpression.Invoke(); });
  OnEvent("reward", [this](std::span<const std::string>) { rewardReceived.Invoke(); });
  OnEvent("closed", [this](std::span<const std::string>) {
    loaded_ = false;
    adClosed.Invoke();
  });
}

void RewardedVideoSdk::Initialize(const std::string&, const std::string&) { Call("Initialize"); }
void RewardedVideoSdk::LoadRewardedAd() { Call("LoadRewardedAd"); }
void RewardedVideoSdk::ShowRewardedAd() { Call("ShowRewardedAd"); }

VideoAdSdk::VideoAdSdk() : ScriptedLayer("VideoAdSdk") {
  const std::pair<const char*, VideoAdEvent> events[] = {
      {"loaded", VideoAdEvent::Loaded},          {"empty", VideoAdEvent::Empty},
      {"load_failed", VideoAdEvent::FailedToLoad}, {"already_loaded", VideoAdEvent::AlreadyLoaded},
      {"shown", VideoAdEvent::Shown},            {"show_failed", VideoAdEvent::FailedToShow},
      {"clicked", VideoAdEvent::Clicked},        {"ended", VideoAdEvent::Ended},
      {"closed", VideoAdEvent::Closed},
  };
  // The event is copied into each lambda, as the table is gone when the constructor returns.
  for (const auto& [name, event] : events)
    OnEvent(name, [this, e = event](std::span<const std::string> a) { Deliver(a, e); });
}

// Reads the placement id from the first argument, updates ready_ and then calls the handler.
// Clicked, Ended and Closed leave ready_ as it is, since Shown is what uses an ad up.
void VideoAdSdk::Deliver(std::span<const std::string> arguments, VideoAdEvent event) {
  // The read of arguments[0] below relies on Reject not returning.
  if (arguments.empty()) Reject("the placement id is missing");
  int32_t placement = 0;
  const std::string& text = arguments[0];
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), placement);
  // from_chars stops at the first character it can't use, so "12x" gives 12 with end before the x;
  // comparing end with the end of the text refuses it.
  if (ec != std::errc() || end != text.data() + text.size()) Reject("the placement id is not a number");
  if (event == VideoAdEvent::Loaded || event == VideoAdEvent::AlreadyLoaded) ready_.insert(placement);
  if (event == VideoAdEvent::Shown || event == VideoAdEvent::FailedToShow || event == VideoAdEvent::Empty ||
      event == VideoAdEvent::FailedToLoad)
    ready_.erase(placement);
  if (handler_) handler_(placement, event);
}

void VideoAdSdk::Initialize(bool debug) { Call(std::string("Initialize debug=") + (debug ? "true" : "false")); }
void VideoAdSdk::SetStaging(bool staging) { Call(std::string("SetStaging ") + (staging ? "true" : "false")); }
void VideoAdSdk::SetTestMode(bool test) { Call(std::string("SetTestMode ") + (test ? "true" : "false")); }
void VideoAdSdk::SetSmallClickButton(bool on) { Call(std::string("SetSmallClickButton ") + (on ? "true" : "false")); }
void VideoAdSdk::SetLandscapeLock(bool on) { Call(std::string("SetLandscapeLock ") + (on ? "true" : "false")); }
void VideoAdSdk::SetBackButton(bool on) { Call(std::string("SetBackButton ") + (on ? "true" : "false")); }
void VideoAdSdk::SetCloseButton(bool on) { Call(std::string("SetCloseButton ") + (on ? "true" : "false")); }
void VideoAdSdk::SetCloseAtEnd(bool on) { Call(std::string("SetCloseAtEnd ") + (on ? "true" : "false")); }
void VideoAdSdk::SetBumperName(const std::string& name) { Call("SetBumperName " + name); }
// Keeps one handler: a second call replaces the first, and with an empty function events still
// update ready_.
void VideoAdSdk::SetEventHandler(std::function<void(int32_t, VideoAdEvent)> handler) {
  handler_ = std::move(handler);
  Call("SetEventHandler");
}
void VideoAdSdk::Load(int32_t placementId) { Call("Load " + std::to_string(placementId)); }
void VideoAdSdk::Play(int32_t placementId) { Call("Play " + std::to_string(placementId)); }

}  // namespace Engine
