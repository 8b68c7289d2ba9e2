/*
 * Runs one pooled voice from request to end. PrepareToPlay stores the options and starts
 * LoadAssetRoutine on the global runner; a loaded clip comes back through a callback to
 * ActuallyPlay, which starts the sound. The end is found by polling, so InternalUpdate must keep
 * being called; it and Stop both finish through CallOnFinish. _curState links the steps and tells
 * a late load whether its play is still wanted.
 */
#include "core/audio/AudioSourceClone.h"

#include "core/CorePlatformManager.h"
#include "core/CoreDeviceQualitySettingsEntry.h"
#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/audio/CoreSceneMusic.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "core/routines/WaitController.h"
#include "engine/Audio.h"
#include "engine/AudioMixer.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"

AudioSourceClone::AudioSourceClone(Engine::AudioSource* source) : _audioSource(source) {}

Engine::AudioSource* AudioSourceClone::GetAudioSource() const { return _audioSource.get(); }

// The voice sits on a child object, so the parent is the emitter's object. The result is null when
// the source is gone or has no parent.
Engine::GameObject* AudioSourceClone::ParentObject() const {
  Engine::AudioSource* source = _audioSource.get();
  Engine::Transform* parent = source ? source->transform()->parent() : nullptr;
  return parent ? parent->gameObject() : nullptr;
}

void AudioSourceClone::PrepareToPlay(float delay, std::string clipPath, float volume, float pitch,
                                     OnFinishCallback onFinish, const Engine::Vector3& position, bool useLocalPosition,
                                     bool playAsOneShot, bool streaming, bool overrideSceneMusic,
                                     CoreAudioSource* musicOverrideSource) {
  // A pending callback that is replaced is still called: its caller hears the play ended.
  if (_onFinishCallback) {
    // Moved out and cleared before the call, so a Stop from inside the callback cannot run it a
    // second time.
    OnFinishCallback replaced = std::move(_onFinishCallback);
    _onFinishCallback = nullptr;
    replaced();
  }
  _onFinishCallback = std::move(onFinish);
  if (Engine::AudioSource* source = _audioSource.get()) {
    if (useLocalPosition)
      source->transform()->SetLocalPosition(position);
    else
      source->transform()->SetPosition(position);
  }
  _playAsOneShot = playAsOneShot;
  _overrideSceneMusic = overrideSceneMusic;
  _musicOverrideSource = musicOverrideSource;
  _curState = AudioSourceState::PlayPending;
  // The weak reference lets the pool drop the clone during a load. It works only if self_ was set
  // beforehand; otherwise the lock fails and nothing plays.
  std::weak_ptr<AudioSourceClone> weak = self_;
  OnLoadCallback onLoad = [weak](Engine::AudioClip* clip, float d, float v, float p) {
    if (const auto clone = weak.lock()) clone->ActuallyPlay(clip, d, v, p);
  };
  if (GCR* runner = GCR::instance())
    runner->StartCoroutine(LoadAssetRoutine(self_, std::move(clipPath), std::move(onLoad), delay, volume, pitch, streaming));
}

// Uses the same load routine with an empty callback, so the delay, volume and pitch passed here
// have no effect.
void AudioSourceClone::LoadClip(std::string clipPath) {
  if (GCR* runner = GCR::instance())
    runner->StartCoroutine(LoadAssetRoutine(self_, std::move(clipPath), {}, 0, 1, 1, false));
}

// Arguments are taken by value because the routine outlives the call that starts it; its frame
// keeps them across the yields, which also keeps the reference to onLoad in `call` valid.
Engine::Routine AudioSourceClone::LoadAssetRoutine(std::weak_ptr<AudioSourceClone> clone, std::string clipPath,
                                                   OnLoadCallback onLoad, float delay, float volume, float pitch,
                                                   bool streaming) {
  auto call = [&onLoad, delay, volume, pitch](Engine::AudioClip* clip) {
    if (onLoad) onLoad(clip, delay, volume, pitch);
  };
  std::shared_ptr<AudioSourceClone> owner = clone.lock();
  if (clipPath.empty() || !owner || !owner->_audioSource) {
    call(nullptr);
    co_return;
  }
  // The parent is held by an engine reference and its name copied now, because both are used after
  // waits during which the clone may disappear.
  const Engine::Ref<Engine::GameObject> parent(owner->ParentObject());
  const std::string parentName = parent ? parent->name() : "";
  owner.reset();  // the clone may go while the clip loads
  // Only the load path gets the quality postfix; clipPath stays as requested for the error
  // messages. Without a platform manager or settings, the plain path is loaded.
  std::string bundleId = clipPath;
  if (CorePlatformManager* platform = CorePlatformManager::coreInstance())
    if (const auto settings = platform->CurrentDeviceQualitySettings()) bundleId += settings->AudioQualityPostfix();
  Engine::Ref<Engine::AudioClip> clip;
  {
    // The callback writes to the local `clip`, which lives in this routine's frame while the load
    // is awaited. An object of another type becomes null through the cast and is handled as a
    // missing clip.
    Engine::Routine step1 = CoreAudioManager::LoadAsset(bundleId, Engine::AudioClip::StaticType(), parent.get(), false, streaming,
                                       [&clip](Engine::Object* o) { clip = dynamic_cast<Engine::AudioClip*>(o); });
    co_yield std::move(step1);
  }
  if (!clip) {
    if (parent) Dbg::LogError("CoreAudioSource AudioClip not set for " + parentName + " path [" + clipPath + "]");
    call(nullptr);
    co_return;
  }
  if (clip->loadState() != Engine::AudioDataLoadState::Loaded) {
    if (!clip->LoadAudioData()) {
      Dbg::LogError("Failed to load audio data for audioClip \"" + clip->name() + "\".");
      call(nullptr);
      co_return;
    }
    // The time-out counts for this play only.
    if (const auto c = clone.lock()) c->_audioDataLoadTimeOutCur = 0;
    // The limit is checked against this local sum, so it still works when the clone is gone or
    // another play resets the clone's counter.
    float waited = 0;
    while (clip && clip->loadState() == Engine::AudioDataLoadState::Loading) {
      co_yield nullptr;
      waited += Engine::Time::deltaTime();
      if (const auto c = clone.lock()) c->_audioDataLoadTimeOutCur = waited;
      // The clip is tested again because it may have finished loading or been destroyed during the
      // yielded frame.
      if (waited >= CoreAudioSource::AudioDataLoadTimeOut && clip && clip->loadState() == Engine::AudioDataLoadState::Loading) {
        Dbg::LogError("CoreAudioSource \"" + parentName + "\" timed out trying to load data for clip \"" + clip->name() +
                      "\".");
        co_return;
      }
    }
    // The loop also ends when loading fails or the clip is destroyed; in the latter case the path
    // stands in for the name.
    if (!clip || clip->loadState() != Engine::AudioDataLoadState::Loaded) {
      Dbg::LogError("Failed to load audio data for audioClip \"" + (clip ? clip->name() : clipPath) + "\".");
      call(nullptr);
      co_return;
    }
  }
  call(clip.get());
}

// Holds its own references and does not use the clone. The source is tested after the wait because
// it may have been destroyed meanwhile.
Engine::Routine AudioSourceClone::DelayedPlayOneShot(Engine::Ref<Engine::AudioSource> source,
                                                     Engine::Ref<Engine::AudioClip> clip, float delay) {
  co_yield Engine::WaitForSeconds{delay};
  if (source) source->PlayOneShot(clip.get());
}

void AudioSourceClone::ActuallyPlay(Engine::AudioClip* clip, float delay, float volume, float pitch) {
  Engine::AudioSource* source = _audioSource.get();
  if (!source) {
    Engine::Debug::LogError("AudioSourceClone with a null AudioSource.");
    return;
  }
  // After a Stop during loading the state is no longer PlayPending, so an ordinary play is dropped
  // here. One-shots pass in any state.
  if (_curState != AudioSourceState::PlayPending && !_playAsOneShot) return;
  _curState = AudioSourceState::Playing;
  source->volume = volume;
  source->pitch = pitch;
  // A failed load arrives as a null clip. The state is already Playing, so the next InternalUpdate
  // finds the source silent and ends the play, which calls the finish callback.
  if (!clip) return;
  // A one-shot hands its clip to the play call instead and leaves the source's own clip alone.
  if (!_playAsOneShot) source->clip = clip;
  if (delay > 0) {
    if (!_playAsOneShot)
      source->PlayDelayed(delay);
    else if (GCR* runner = GCR::instance())
      runner->StartCoroutine(DelayedPlayOneShot(source, clip, delay));
    return;
  }
  if (!_overrideSceneMusic) {
    if (!_playAsOneShot)
      source->Play();
    else
      source->PlayOneShot(clip);
    return;
  }
  CoreSceneMusic::PlayTemporaryMusic(_musicOverrideSource.get());
  // The lambda captures nothing, so resuming the music does not depend on this clone still
  // existing.
  if (_playAsOneShot) OV::Waiters::WaitController::DoAfterWait(clip->length(), [] { CoreSceneMusic::ResumeOriginalMusic(); });
}

// The state changes before CallOnFinish, so a callback that asks CanPlay() gets true.
void AudioSourceClone::Stop() {
  if (Engine::AudioSource* source = _audioSource.get()) source->Stop();
  _curState = AudioSourceState::Stopped;
  CallOnFinish();
}

// The finish callback stays stored. InternalUpdate ignores the Paused state, so the silence of a
// pause is not taken for the end.
void AudioSourceClone::Pause() {
  if (Engine::AudioSource* source = _audioSource.get()) source->Pause();
  _curState = AudioSourceState::Paused;
}

void AudioSourceClone::Resume() {
  if (_curState != AudioSourceState::Paused) return;
  if (Engine::AudioSource* source = _audioSource.get()) source->UnPause();
  _curState = AudioSourceState::Playing;
}

void AudioSourceClone::Mute(bool mute) {
  if (Engine::AudioSource* source = _audioSource.get()) source->mute = mute;
}

void AudioSourceClone::InternalUpdate() {
  if (_curState != AudioSourceState::Playing) return;  // idle clones cost no look-up
  Engine::AudioSource* source = _audioSource.get();
  if (!source || source->isPlaying()) return;
  _curState = AudioSourceState::Stopped;
  CallOnFinish();
}

// Each stored callback runs at most once, since it is cleared before the call. The source is
// fetched afterwards because the callback may have destroyed it. Clearing the mixer group means
// that SetMixer is needed again before a later play can use one.
void AudioSourceClone::CallOnFinish() {
  OnFinishCallback callback = std::move(_onFinishCallback);
  _onFinishCallback = nullptr;
  if (callback) callback();
  if (Engine::AudioSource* source = _audioSource.get()) {
    source->clip = nullptr;
    source->outputAudioMixerGroup = nullptr;
  }
}

// A null group is refused and the current one kept; only CallOnFinish clears it.
void AudioSourceClone::SetMixer(Engine::AudioMixerGroup* group) {
  Engine::AudioSource* source = _audioSource.get();
  if (!source) {
    Dbg::LogError("_audioSource is NULL");
    return;
  }
  if (!group) {
    Dbg::LogError("AudioMixerGroup is NULL " + source->name());
    return;
  }
  source->outputAudioMixerGroup = group;
}

void AudioSourceClone::SetParent(Engine::Transform* parent) {
  Engine::AudioSource* source = _audioSource.get();
  if (!source) return;
  source->transform()->SetParent(parent, false);
  // Puts the voice at the parent's origin, replacing any position set by an earlier play.
  source->transform()->SetLocalPosition(Engine::Vector3::zero());
}
