#pragma once
// One voice of an emitter's pool: a child object with its own engine source copied from the
// emitter's template. A play goes Stopped → PlayPending (the clip loads) → Playing → Stopped
// (the engine source fell silent at an update, or Stop); Pause and Resume go between Playing and
// Paused. Clip loads run on the global routine runner and find the clone as they left it.
// Threads: main thread only.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace Engine {
class AudioClip;
class AudioMixerGroup;
class AudioSource;
class GameObject;
class Transform;
}  // namespace Engine
class CoreAudioSource;

enum class AudioSourceState : int32_t { PlayPending = 0, Playing = 1, Paused = 2, Stopped = 3 };

class AudioSourceClone {
 public:
  using OnFinishCallback = std::function<void()>;
  using OnLoadCallback = std::function<void(Engine::AudioClip* clip, float delay, float volume, float pitch)>;

  // A clone sounding through `source` (on its own object).
  explicit AudioSourceClone(Engine::AudioSource* source);

  bool _playAsOneShot = false;
  bool _overrideSceneMusic = false;
  Engine::Ref<CoreAudioSource> _musicOverrideSource;
  AudioSourceState _curState = AudioSourceState::Stopped;
  OnFinishCallback _onFinishCallback;
  Engine::Ref<Engine::AudioSource> _audioSource;
  // Seconds spent waiting for the current play's clip data.
  float _audioDataLoadTimeOutCur = 0;

  void PrepareToPlay(float delay, std::string clipPath, float volume, float pitch, OnFinishCallback onFinish,
                     const Engine::Vector3& position, bool useLocalPosition, bool playAsOneShot, bool streaming,
                     bool overrideSceneMusic, CoreAudioSource* musicOverrideSource);
  void ActuallyPlay(Engine::AudioClip* clip, float delay, float volume, float pitch);
  // Starts loading the clip without playing it (preloading).
  void LoadClip(std::string clipPath);
  void Stop();
  void Pause();
  void Resume();
  void Mute(bool mute);
  void InternalUpdate();
  void CallOnFinish();
  void SetMixer(Engine::AudioMixerGroup* group);
  void SetParent(Engine::Transform* parent);

  bool IsPlaying() const { return _curState == AudioSourceState::Playing; }
  bool IsPaused() const { return _curState == AudioSourceState::Paused; }
  bool CanPlay() const { return _curState == AudioSourceState::Stopped; }
  Engine::AudioSource* GetAudioSource() const;

  // The clip load: waits for the cache and then the clip's data (at most AudioDataLoadTimeOut
  // seconds of frames for this play) and calls `onLoad` (none for a missing or failed clip; not
  // at all after a time-out). `clone` may be gone by then: the load then ends.
  static Engine::Routine LoadAssetRoutine(std::weak_ptr<AudioSourceClone> clone, std::string clipPath,
                                          OnLoadCallback onLoad, float delay, float volume, float pitch,
                                          bool streaming);
  static Engine::Routine DelayedPlayOneShot(Engine::Ref<Engine::AudioSource> source, Engine::Ref<Engine::AudioClip> clip,
                                            float delay);

  // Set by the pool so routines can hold the clone weakly.
  std::weak_ptr<AudioSourceClone> self_;

 private:
  Engine::GameObject* ParentObject() const;
};
