#pragma once
// The program's sound emitter. A template engine source (on this object or a child) carries the
// spatial and mixing settings; the clip is named by a bundle path and loaded when played, and the
// mixer group by mixer and group names resolved at play time (CoreAudioManager::GetMixer). Each
// emitter plays through a fixed pool of clones (AudioSourceClone) so plays can overlap; the kill
// rule decides what a play does when the next clone is busy. Plays closer than
// `minTimeBetweenPlays` are dropped; a dropped play never calls its finish callback.
// Threads: main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "core/audio/AudioSourceClone.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"

namespace Engine {
class AudioMixerGroup;
class AudioSource;
}  // namespace Engine

enum class KillRule : int32_t { KillOldest = 0, KillNewest = 1, DontPlay = 2 };

class CoreAudioSource : public ManagedBehaviour {
  KVRT_TYPE(CoreAudioSource, ManagedBehaviour, "CoreAudioSource")
  KVRT_MANAGED_BY("CoreAudioManager")
  KVRT_MEMBERS(CoreAudioSource)

 public:
  using OnPlay = std::function<void(CoreAudioSource*)>;
  using OnFinishCallback = AudioSourceClone::OnFinishCallback;

  static constexpr int32_t MaxInstances = 100;
  static constexpr float AudioDataLoadTimeOut = 10;

  CoreAudioSource();
  CoreAudioSource(const CoreAudioSource& other);
  ~CoreAudioSource() override;

  bool preloadAudioClip = false;
  bool overrideMusic = false;
  std::string audioMixerName;
  std::string outputAudioMixerGroupName;
  std::string bundledAssetsAudioClipPath;
  bool clipIsStreaming = false;
  float minTimeBetweenPlays = 0.01f;
  bool _playAsOneShot = false;
  int32_t _simultaneousSoundsLimit = 1;
  KillRule _killRule = KillRule::KillOldest;
  float _pitchMin = 1;
  float _pitchMax = 1;
  bool _initialized = false;
  Engine::Ref<Engine::AudioSource> _audioSourceTemplate;
  float _lastPlayedTime = -1;
  int32_t _lastPlayedSourceIndex = -1;
  std::string _savedName = "NONE";
  std::vector<OnPlay> _onPlayHandlers;

  // An empty text stands for the emitter's own value.
  void Play(float delay = 0, const std::string& clipPath = "", const std::string& mixerOverride = "",
            const std::string& mixerGroupOverride = "", float volume = 1, OnFinishCallback onFinish = {});
  void PlayAtPosition(const Engine::Vector3& position, float delay = 0);
  void Stop();
  void Pause();
  void Resume();
  void Mute(bool mute);
  void AddOnPlayListener(OnPlay handler) { _onPlayHandlers.push_back(std::move(handler)); }
  bool IsPlaying();
  bool IsPaused();
  bool Loop() const;
  void SetLoop(bool loop);
  Engine::AudioMixerGroup* Mixer();
  void SetMixer(Engine::AudioMixerGroup* group);
  float Time();
  void SetTime(float seconds);
  float Volume();
  void SetVolume(float volume);
  Engine::AudioSource* AudioSourceTemplate();
  // The clone pool, built on first use.
  const std::vector<std::shared_ptr<AudioSourceClone>>& Sources();
  AudioSourceClone* DetermineSource();
  std::shared_ptr<AudioSourceClone> CreateClone(Engine::GameObject* parent);
  Engine::Routine Initialize();
  void CallOnPlayEvents();

 protected:
  void MStart() override;
  void MUpdate() override;

 private:
  Engine::Routine PlayRoutine(float delay, std::string clipPath, std::string mixerOverride,
                              std::string mixerGroupOverride, float volume, OnFinishCallback onFinish,
                              Engine::Vector3 position, bool useLocalPosition);
  Engine::Routine Prepare(std::shared_ptr<AudioSourceClone> clone, float delay, std::string clipPath,
                          std::string mixerOverride, std::string mixerGroupOverride, float volume,
                          OnFinishCallback onFinish, Engine::Vector3 position, bool useLocalPosition);
  std::vector<std::shared_ptr<AudioSourceClone>> _sources;
  bool poolBuilt_ = false;
};
