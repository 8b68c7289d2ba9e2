#pragma once
// A scene's music: the current emitter loops the music, a transition emitter receives new music,
// and a change cross-fades from one to the other and swaps them. It records the scene's own
// music (at every loading finish and every override) so temporary music can hand back to it.
// All operations are class-level and act on the scene's instance (none: nothing happens).
// Threads: main thread only.
#include <string>

#include "core/ManagedBehaviour.h"
#include "engine/AnimationCurve.h"
#include "engine/MemberTable.h"

namespace Engine {
class AudioSource;
}
class CoreAudioSource;
class Message;

class CoreSceneMusic : public ManagedBehaviour {
  KVRT_TYPE(CoreSceneMusic, ManagedBehaviour, "CoreSceneMusic")
  KVRT_MANAGED_BY("CoreAudioManager")
  KVRT_MEMBERS(CoreSceneMusic)

 public:
  CoreSceneMusic();
  CoreSceneMusic(const CoreSceneMusic& other);
  ~CoreSceneMusic() override;

  float _crossFadeTime = 0.5f;
  Engine::AnimationCurve _crossfadeInCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
  Engine::AnimationCurve _crossfadeOutCurve = Engine::AnimationCurve::Linear(0, 1, 1, 0);
  Engine::Ref<CoreAudioSource> _CoreAudioSource;
  Engine::Ref<CoreAudioSource> _transitionSource;
  bool _wasStopped = false;
  std::string _originalClip, _originalMixer, _originalMixerGroup;
  bool _allowPlayAlreadyPlaying = false;
  float _crossFadeTimeCur = 0;

  static CoreSceneMusic* Instance();
  static bool WeAreGood();
  static bool IsPlaying();
  static void Stop();
  static void Pause();
  static void Resume();
  static void Restart();
  static std::string CurrentClipPath();
  static std::string CurrentMixer();
  static std::string CurrentMixerGroup();
  static void PlayTemporaryMusic(CoreAudioSource* emitter);
  static void PlayTemporaryMusic(const std::string& clipPath, const std::string& mixer, const std::string& mixerGroup);
  static void ResumeOriginalMusic();
  static void OverrideSceneMusic(CoreAudioSource* emitter);
  static void OverrideSceneMusic(const std::string& clipPath, const std::string& mixer, const std::string& mixerGroup);
  static void SetCanPlayAlreadyPlaying(bool flag);
  static void SetVolume(float volume);

  void TransitionTo(const std::string& clipPath, const std::string& mixer, const std::string& mixerGroup);
  bool Transitioning() const { return _crossFadeTimeCur > 0; }
  Engine::AudioSource* GetAudioSource();

  // Clears the class-level state (tests).
  static void ResetStatics() { _instance = nullptr; }

 protected:
  void UAwake() override;
  void MOnEnable() override;
  void MOnDisable() override;
  void MUpdate() override;
  void MOnDestroy() override;

 private:
  void OnLoadingFinish(Message&);
  void Record(const std::string& clip, const std::string& mixer, const std::string& group);
  inline static Engine::Ref<CoreSceneMusic> _instance;
};
