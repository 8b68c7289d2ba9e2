#pragma once
// The manager of all sound: loads the two global mixers, holds the music, effects and interface
// groups, turns the stored music and sound volumes ("MusicVolume", "SoundVolume", 0..1) into
// mixer levels in decibels through a curve, mutes the listener while a level loads and fades it
// in afterwards, keeps its listener on the scene's listener point, and offers the class-level
// operations features play, stop, pause and mute emitters with (all safe without an instance).
// It also drives the audio behaviours' managed updates ("CoreAudioManager").
//
//   CoreAudioManager::PlayUISound(clickSource, [] { ... });   // on the shared default source
//   GCR::instance()->StartCoroutine(CoreAudioManager::GetMixer("Master", "UserMusic", go,
//       [](Engine::AudioMixer* m) { ... }, [](Engine::AudioMixerGroup* g) { ... }));
//
// Assets come through the object cache; `assetLoader` stands in for it where a test says so.
// Threads: main thread only.
#include <functional>
#include <string>
#include <string_view>

#include "core/CoreManagerBase.h"
#include "engine/AnimationCurve.h"
#include "engine/Math.h"

namespace Engine {
class AudioListener;
class AudioMixer;
class AudioMixerGroup;
class AudioMixerSnapshot;
}  // namespace Engine
class CoreAudioEvent;
class CoreAudioSource;
class FootstepAudio;
class Message;

class CoreAudioManager : public CoreManagerBase<CoreAudioManager> {
  KVRT_TYPE(CoreAudioManager, CoreManagerBase<CoreAudioManager>, "CoreAudioManager")

 public:
  using OnFinish = std::function<void()>;
  using MixerCallback = std::function<void(Engine::AudioMixer*)>;
  using MixerGroupCallback = std::function<void(Engine::AudioMixerGroup*)>;
  using SnapshotCallback = std::function<void(Engine::AudioMixerSnapshot*)>;
  using ObjectCallback = std::function<void(Engine::Object*)>;
  // Loads the bundled asset at `path` of `type` for `requester` (`global`: a global asset in the
  // high-priority queue, else a plain one in the default queue;
  // `manualUnload`: the bundle is unloaded by hand) and calls back with it or none.
  using AssetLoader = std::function<Engine::Routine(std::string path, const Engine::TypeInfo& type,
                                                    Engine::GameObject* requester, bool global,
                                                    bool manualUnload, ObjectCallback callback)>;

  static constexpr std::string_view kMixerRoot = "Audio/Mixers/";
  static constexpr std::string_view kMasterMixer = "AaaGlobal/Master";
  static constexpr std::string_view kUIMixer = "AaaGlobal/UISounds";

  CoreAudioManager();
  CoreAudioManager(const CoreAudioManager& other);
  ~CoreAudioManager() override;

  float _volumeMin = -80;
  float _volumeMax = 0;
  Engine::Ref<CoreAudioSource> onGemTick, onGemTickFinal, onGemTickBonus, onGemTickBonusFinal;
  Engine::Ref<Engine::AudioMixerGroup> sfxMixerGroup, musicMixerGroup, uiMixerGroup;
  Engine::AnimationCurve volumeAdjustCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
  Engine::Ref<CoreAudioSource> defaultAudioSource;
  float sceneTransitionTime = 1;
  Engine::AnimationCurve sceneTransitionCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
  Engine::Ref<Engine::AudioListener> _listener;
  float _musicVolume = 1;
  float _soundVolume = 1;
  float _sceneTransitionCur = 0;
  Engine::Ref<FootstepAudio> footstepAudio;

  void MOnDestroy() override;
  bool HasInitRoutine() override { return true; }
  Engine::Routine InitRoutine() override;
  void MUpdate() override;
  // Called before a changed volume is stored; nothing here.
  virtual void SoundVolumeChanged(float /*volume*/) {}
  virtual void MusicVolumeChanged(float /*volume*/) {}

  // --- class-level ---
  static Engine::AudioMixerGroup* MasterMusicMixerGroup();
  static Engine::AudioMixerGroup* MasterSoundMixerGroup();
  static Engine::AudioMixerGroup* GenericUIMixerGroup();
  static CoreAudioSource* DefaultAudioSource();
  static std::string CurrentMusicPath();
  static void TransitionMusic(const std::string& musicPath, const std::string& mixer, const std::string& mixerGroup);
  static void PauseMusic();
  static void ResumeMusic();
  static void StopMusic();
  static void PlayFootstepSound(const std::string& footType, const std::string& surfaceType,
                                const Engine::Vector3& position);
  static void PlayGemTick();
  static void PlayGemTickFinal();
  static void PlayGemTickBonus();
  static void PlayGemTickBonusFinal();
  static void PlayUISound(CoreAudioSource* source, OnFinish onFinish = {});
  // Callers that name the object the sound belongs to: played without a callback.
  static void PlayUISound(CoreAudioSource* source, Engine::GameObject* parent);
  static void AdjustVolumeForMovieStart();
  static void AdjustVolumeForMovieEnd();
  static void ExecuteEvent(Engine::GameObject* parent, const CoreAudioEvent* audioEvent);
  static void PlaySound(CoreAudioSource* source, float delay = 0, OnFinish onFinish = {});
  static void PlaySoundAtVolume(CoreAudioSource* source, float volume, float delay = 0);
  static void PlaySound(CoreAudioSource* source, const Engine::Vector3& position, float delay = 0);
  static void PlaySoundAtPosition(CoreAudioSource* source, const Engine::Vector3& position, float delay = 0);
  static void StopSound(CoreAudioSource* source);
  static void PauseSound(CoreAudioSource* source);
  static void UnPauseSound(CoreAudioSource* source);
  static void MuteSound(CoreAudioSource* source, bool mute);
  static bool IsSoundPlaying(CoreAudioSource* source, bool includeLooping = true);
  // Routine: the mixer named `mixerName` ("Master", "UISounds" or a path below "Audio/Mixers/")
  // and its group `mixerGroupName`; the group callback is called first.
  static Engine::Routine GetMixer(std::string mixerName, std::string mixerGroupName, Engine::GameObject* parent,
                                  MixerCallback mixerCallback, MixerGroupCallback mixerGroupCallback);
  static Engine::AudioMixerGroup* GetMixerGroupFromMixer(Engine::AudioMixer* mixer, std::string_view groupName);
  static Engine::Routine ResolveMixerSnapshot(std::string mixerName, std::string snapshotName,
                                              Engine::GameObject* parent, SnapshotCallback callback);
  static void LogWithManager(std::string_view /*message*/) {}

  // The object cache by default.
  inline static AssetLoader assetLoader;
  // Told of each class-level sound asked for, before any check of the manager or the emitter:
  // "PlayGemTick", "PlayGemTickFinal", "PlayGemTickBonus", "PlayGemTickBonusFinal",
  // "PlayUISound <emitter's object name>", "PlaySound <emitter's object name>", "ExecuteEvent <its first
  // clip path>". Controls are checked against it.
  using PlayWatcher = std::function<void(const std::string& call)>;
  inline static PlayWatcher playWatcher;
  // Whether assets can be loaded now (a loader set, or the object cache manager up).
  static bool AssetsReady();
  static Engine::Routine LoadAsset(std::string path, const Engine::TypeInfo& type, Engine::GameObject* requester,
                                   bool global, bool manualUnload, ObjectCallback callback);

  // --- instance ---
  float MusicVolume() const { return _musicVolume; }
  void SetMusicVolume(float volume);
  float SoundVolume() const { return _soundVolume; }
  void SetSoundVolume(float volume);
  float musicMixerVol() const;
  void SetMusicMixerVol(float volume);
  float soundMixerVol() const;
  void SetSoundMixerVol(float volume);
  float VolumeInDb(float value) const;
  Engine::AudioMixerGroup* GetGlobalMixerGroup(Engine::AudioMixer* mixer, std::string_view groupName) const;

  // Clears the class-level state (tests).
  static void ResetStatics() { assetLoader = nullptr; }

 protected:
  void OnApplicationFocus(bool focused) override;

 private:
  void OnLevelLoaded(Message&) {}
  void OnLoadingStarted(Message&);
  void OnLoadingFinished(Message&);
  void ApplyStoredVolumes();
  static void SetGroupParameter(Engine::AudioMixerGroup* group, std::string_view parameter, float decibels);
  static float GroupParameter(Engine::AudioMixerGroup* group, std::string_view parameter);
  bool listening_ = false;
};
