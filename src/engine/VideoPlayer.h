#pragma once
// Video playback on the frame clock: a player follows its source's timing and raises its events;
// nothing is fetched or decoded. A clip source gives its length, frame count and rate from the
// clip record; a URL source from the table set by SetUrlTable (a URL missing from it fails to
// prepare with an error event naming it). Preparing ends in the `preparationFrames`-th animation pass after
// Prepare or Play (at least the next one).
//
// The animation pass steps every enabled player on an active object by game time × playback
// speed. At the end (or the loop point): `loopPointReached`, then a looping player restarts at 0
// and a non-looping one stops at its end.
//
// Output settings are records: a render-texture player names its target texture, and the audio
// of a track may go to an audio source. Sizes come from the source's table entry.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Delegate.h"
#include "engine/Object.h"

namespace Engine {

class AudioSource;
class RenderTexture;

struct VideoClip {
  std::string name;
  double length = 0;
  double frameRate = 30;
  int width = 0, height = 0;  // pixels of a frame
  unsigned long long frameCount() const { return length > 0 && frameRate > 0 ? static_cast<unsigned long long>(length * frameRate + 0.5) : 0; }
};
using VideoClipPtr = std::shared_ptr<VideoClip>;

enum class VideoSource { VideoClip, Url };
enum class VideoRenderMode { CameraFarPlane = 0, CameraNearPlane = 1, RenderTexture = 2, MaterialOverride = 3, APIOnly = 4 };
enum class VideoAudioOutputMode { None = 0, AudioSource = 1, Direct = 2, APIOnly = 3 };

class VideoPlayer final : public Behaviour {
  KVRT_TYPE(VideoPlayer, Behaviour, "Engine.VideoPlayer")

 public:
  VideoPlayer();
  VideoPlayer(const VideoPlayer& other);
  ~VideoPlayer() override;

  // The timing of URL sources (what a device would learn from the stream).
  static void SetUrlTable(std::map<std::string, VideoClip, std::less<>> table);

  VideoSource source = VideoSource::VideoClip;
  VideoClipPtr clip;
  std::string url;
  bool isLooping = false;
  bool playOnAwake = false;
  float playbackSpeed = 1;
  int preparationFrames = 1;
  bool skipOnDrop = true;  // drop late frames instead of falling behind
  VideoRenderMode renderMode = VideoRenderMode::CameraFarPlane;
  Ref<RenderTexture> targetTexture;
  VideoAudioOutputMode audioOutputMode = VideoAudioOutputMode::Direct;
  void SetTargetAudioSource(uint16_t track, AudioSource* source);
  AudioSource* GetTargetAudioSource(uint16_t track) const;

  void Prepare();
  void Play();   // prepares first when needed
  void Pause();
  void Stop();   // back to the start, unprepared
  bool isPrepared() const { return prepared_; }
  bool isPlaying() const { return playing_; }
  bool isPaused() const { return prepared_ && !playing_; }
  double time() const { return time_; }
  void SetTime(double seconds);
  long long frame() const;
  void SetFrame(long long frame);
  unsigned long long frameCount() const { return info_.frameCount(); }
  double frameRate() const { return info_.frameRate; }
  double length() const { return info_.length; }
  // Frame size of the prepared source; 0 before.
  int width() const { return prepared_ ? info_.width : 0; }
  int height() const { return prepared_ ? info_.height : 0; }

  Delegate<void(VideoPlayer&)> prepareCompleted;
  Delegate<void(VideoPlayer&)> started;
  Delegate<void(VideoPlayer&)> loopPointReached;
  Delegate<void(VideoPlayer&, const std::string&)> errorReceived;

  void Step(float deltaTime);
  static const std::vector<VideoPlayer*>& All();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  VideoClip info_;
  std::map<uint16_t, Ref<AudioSource>> audioTargets_;
  double time_ = 0;
  int prepareLeft_ = -1;  // passes until prepared; -1 when not preparing
  bool prepared_ = false;
  bool playing_ = false;
  bool playWhenPrepared_ = false;
};

}  // namespace Engine
