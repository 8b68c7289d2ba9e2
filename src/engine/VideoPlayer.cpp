/*
 * Simulates video playback as a small state machine that Step drives: unprepared, preparing,
 * prepared, playing. Prepare starts a countdown, and when it ends Step copies the source's timing
 * into the player, which later steps use to advance the time and detect the end. Listeners run
 * inside Step and may change the player, so the state is set before each event and checked again
 * after those where playback goes on.
 */
#include "engine/VideoPlayer.h"

#include <cmath>

#include "engine/EnabledList.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RenderTexture.h"
#include "engine/Audio.h"

namespace Engine {

namespace {
// Never destroyed: a runtime that is itself a static resets it from the exit handlers.
std::map<std::string, VideoClip, std::less<>>& UrlTable() {
  static auto& table = *new std::map<std::string, VideoClip, std::less<>>;
  return table;
}
}  // namespace

void VideoPlayer::SetUrlTable(std::map<std::string, VideoClip, std::less<>> table) { UrlTable() = std::move(table); }

VideoPlayer::VideoPlayer() { SetFrameEvents(0); }
// Copies the settings and audio targets but not the playback state or the event listeners, so the
// copy begins unprepared.
VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : Behaviour(other), source(other.source), clip(other.clip), url(other.url), isLooping(other.isLooping),
      playOnAwake(other.playOnAwake), playbackSpeed(other.playbackSpeed), preparationFrames(other.preparationFrames),
      skipOnDrop(other.skipOnDrop), renderMode(other.renderMode), targetTexture(other.targetTexture),
      audioOutputMode(other.audioOutputMode), audioTargets_(other.audioTargets_) {
  SetFrameEvents(0);
}
// The list holds plain pointers, so a player must leave it before it dies.
VideoPlayer::~VideoPlayer() { EnabledList<VideoPlayer>::Remove(this); }
const std::vector<VideoPlayer*>& VideoPlayer::All() { return EnabledList<VideoPlayer>::Get(); }
void VideoPlayer::OnEnable() { EnabledList<VideoPlayer>::Add(this); }
void VideoPlayer::OnDisable() { EnabledList<VideoPlayer>::Remove(this); }
void VideoPlayer::Start() {
  if (playOnAwake) Play();
}

void VideoPlayer::SetTargetAudioSource(uint16_t track, AudioSource* target) {
  if (target)
    audioTargets_[track] = target;
  else
    audioTargets_.erase(track);
}
AudioSource* VideoPlayer::GetTargetAudioSource(uint16_t track) const {
  auto it = audioTargets_.find(track);
  return it == audioTargets_.end() ? nullptr : it->second.get();
}

void VideoPlayer::Prepare() {
  // A repeated call neither restarts a running countdown nor prepares a ready player again.
  if (prepared_ || prepareLeft_ >= 0) return;
  prepareLeft_ = std::max(1, preparationFrames);
}

void VideoPlayer::Play() {
  if (prepared_) {
    if (!playing_) {
      playing_ = true;
      started(*this);
    }
    return;
  }
  // Remembered until Step finishes preparing; Pause or Stop in the meantime withdraws it.
  playWhenPrepared_ = true;
  Prepare();
}

void VideoPlayer::Pause() {
  playing_ = false;
  playWhenPrepared_ = false;
}

void VideoPlayer::Stop() {
  playing_ = playWhenPrepared_ = prepared_ = false;
  prepareLeft_ = -1;
  time_ = 0;
}

void VideoPlayer::SetTime(double seconds) {
  // Before the first preparation the length is 0, so any finite time becomes 0.
  if (std::isfinite(seconds)) time_ = std::clamp(seconds, 0.0, std::max(0.0, info_.length));
}
long long VideoPlayer::frame() const {
  // The small addition keeps a product that rounding left just under a whole number, such as
  // 28.999999999999996, on frame 29.
  return prepared_ ? static_cast<long long>(std::floor(time_ * info_.frameRate + 1e-9)) : -1;
}
void VideoPlayer::SetFrame(long long f) {
  if (info_.frameRate > 0) SetTime(static_cast<double>(f) / info_.frameRate);
}

void VideoPlayer::Step(float deltaTime) {
  if (prepareLeft_ >= 0) {
    // With preparationFrames at 3, the first two steps return here and the third goes on to open
    // the source.
    if (--prepareLeft_ > 0) return;
    prepareLeft_ = -1;
    const VideoClip* found = nullptr;
    if (source == VideoSource::VideoClip) {
      found = clip.get();
    } else {
      auto it = UrlTable().find(url);
      if (it != UrlTable().end()) found = &it->second;
    }
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (!found || !(found->length > 0) || !(found->frameRate > 0)) {
      const std::string what = source == VideoSource::Url ? "cannot open \"" + url + "\"" : std::string("no video clip");
      Debug::LogError("VideoPlayer on '" + gameObject()->name() + "': " + what, this);
      // Preparation is fully reset before the event, so a listener may set another source and call
      // Play again.
      playWhenPrepared_ = false;
      errorReceived(*this, what);
      return;
    }
    info_ = *found;
    prepared_ = true;
    time_ = 0;
    prepareCompleted(*this);
    // The prepareCompleted listener may have stopped, paused or started the player, so all three
    // flags are tested again.
    if (playWhenPrepared_ && prepared_ && !playing_) {
      playWhenPrepared_ = false;
      playing_ = true;
      started(*this);
    }
    // This pass does not advance the time; playback moves from 0 in the next step.
    return;
  }
  if (!playing_ || !std::isfinite(deltaTime)) return;
  // A negative or non-finite speed holds the time still.
  time_ += static_cast<double>(deltaTime) * (std::isfinite(playbackSpeed) ? std::max(0.0f, playbackSpeed) : 0.0f);
  if (time_ < info_.length) return;
  const double over = time_ - info_.length;
  // Listeners see the time exactly at the end, with isPlaying still true.
  time_ = info_.length;
  loopPointReached(*this);
  if (!playing_) return;  // a listener stopped or paused it
  // A loop carries the overshoot on: with a length of 10, reaching 10.2 continues from about 0.2.
  // The remainder also covers a step longer than a whole lap, which raises the event once.
  if (isLooping)
    time_ = std::fmod(over, info_.length);
  else
    playing_ = false;
}

}  // namespace Engine
