#pragma once
// Timelines and their director. A timeline holds tracks of clips on one time line (seconds):
//   activation: the bound object is active exactly inside a clip;
//   animation:  the clip containing the time poses the bound object (curves as an animation
//               clip, at time − start + clipIn);
//   audio:      while playing, entering a clip plays its audio on the bound source from the
//               matching position; leaving it stops the source;
//   signal:     markers call the handler named by their hook (MessageHandlers) on the bound
//               object's behaviours as play passes them, once each pass over them;
//   control:    the bound object is active inside a clip; a nested timeline on its director is
//               posed at time − start;
//   shot:       the bound virtual camera's object is active inside its clip.
// A track without binding (or muted) does nothing. The animation pass steps every enabled
// director on an active object (game or unscaled time; manual directors only by hand).
// At the end: extrapolation None stops (time back to 0, `stopped` once), Hold stays on the last
// pose and keeps playing, Loop wraps. `Evaluate` poses at the current time without playing and
// fires no signals.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Audio.h"
#include "engine/Behaviour.h"
#include "engine/Delegate.h"
#include "engine/MemberTable.h"

namespace Engine {

class TimelineAsset;

enum class TrackKind { Activation, Animation, Audio, Signal, Control, Shot };

struct TimelineClip {
  double start = 0;
  double duration = 0;
  double clipIn = 0;
  std::string displayName;
  AnimationClipPtr animation;              // animation tracks
  AudioClipPtr audio;                      // audio tracks
  std::shared_ptr<TimelineAsset> nested;   // control tracks (optional)
  double end() const { return start + duration; }
  bool Contains(double t) const { return t >= start && t < end(); }
};

struct SignalMarker {
  double time = 0;
  std::string hook;
  MessageArgument argument;
};

struct TimelineTrack {
  std::string name;
  TrackKind kind = TrackKind::Activation;
  bool muted = false;
  std::vector<TimelineClip> clips;
  std::vector<SignalMarker> markers;
};

class TimelineAsset {
 public:
  std::string name;
  std::vector<TimelineTrack> tracks;
  // The end of the last clip or marker, or the fixed duration when set above 0.
  double duration() const;
  double fixedDuration = 0;

  // What a timeline's bundle form names: animation and audio clips, nested timelines.
  struct Assets {
    std::function<AnimationClipPtr(std::string_view)> animation;
    std::function<AudioClipPtr(std::string_view)> audio;
    std::function<std::shared_ptr<TimelineAsset>(std::string_view)> timeline;
  };
  // Reads a timeline from its bundle form (JSON, see docs/engine.md). nullptr with `error`
  // naming the fault for a refused timeline; a clip whose asset is missing is dropped (a
  // control clip keeps its activation without the nested timeline) and listed in `warnings`.
  // Tracks are bound on the director by their names.
  static std::shared_ptr<TimelineAsset> FromJson(std::string_view json, const Assets& assets, std::string& error,
                                                 std::vector<std::string>* warnings = nullptr);
};

enum class DirectorWrapMode { Hold, Loop, None };
enum class DirectorUpdateMode { GameTime, UnscaledGameTime, Manual };
enum class PlayState { Paused, Playing };

class PlayableAsset;

// A track bound by its name to an object of the scene or template (content's form of
// SetGenericBinding).
struct PlayableBinding {
  std::string track;
  Ref<Object> target;
  KVRT_MEMBERS(PlayableBinding)
};

class PlayableDirector final : public Behaviour {
  KVRT_TYPE(PlayableDirector, Behaviour, "Engine.PlayableDirector")

 public:
  PlayableDirector();
  PlayableDirector(const PlayableDirector& other);
  ~PlayableDirector() override;

  std::shared_ptr<TimelineAsset> playableAsset;
  DirectorWrapMode extrapolationMode = DirectorWrapMode::Hold;
  DirectorUpdateMode timeUpdateMode = DirectorUpdateMode::GameTime;
  bool playOnAwake = true;
  double initialTime = 0;
  // Bindings by track name, applied once before the first play or evaluation.
  std::vector<PlayableBinding> bindings;
  // The timeline asset a bundle names (its timeline becomes `playableAsset`).
  Ref<PlayableAsset> timelineAsset() const { return timelineAsset_; }
  void SetTimelineAsset(Ref<PlayableAsset> asset);

  void Play();
  void Pause();
  void Resume();
  void Stop();
  void Evaluate();
  double time() const { return time_; }
  void SetTime(double seconds);
  double duration() const { return playableAsset ? playableAsset->duration() : 0; }
  PlayState state() const { return playing_ ? PlayState::Playing : PlayState::Paused; }

  // Bindings per track (by index or name), set at run time: a GameObject for activation,
  // animation, signal, control and shot tracks, an AudioSource for audio tracks.
  void SetGenericBinding(int track, Object* target);
  void SetGenericBinding(std::string_view trackName, Object* target);
  Object* GetGenericBinding(int track) const;

  Delegate<void(PlayableDirector&)> played;
  Delegate<void(PlayableDirector&)> paused;
  Delegate<void(PlayableDirector&)> stopped;

  void Step(float deltaTime);
  static const std::vector<PlayableDirector*>& All();
  KVRT_MEMBERS(PlayableDirector)

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct TrackState {
    Ref<Object> binding;
    ClipBinding curves;
    int audioClip = -1;  // the audio clip playing, −1 when none
  };
  // `atEnd`: clips ending at t still count (the last pose of a held timeline).
  void Pose(double t, bool playingPass, bool atEnd = false);
  void FireSignals(double from, double to, bool includeStart);
  void Resize();
  void ApplyBindings();

  std::vector<TrackState> tracks_;
  double time_ = 0;
  bool playing_ = false;
  bool fresh_ = false;  // started this pass: a signal at the start time fires
  bool bindingsApplied_ = false;
  Ref<PlayableAsset> timelineAsset_;
};

}  // namespace Engine
