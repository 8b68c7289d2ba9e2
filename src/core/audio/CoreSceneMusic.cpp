/*
 * Cross-fades scene music between two looping emitters, one for the current track and one spare.
 * The static functions act on the instance that Instance finds and do nothing without it.
 * TransitionTo starts the new track silently on the spare emitter; MUpdate then moves both volumes
 * along their curves and swaps the emitters when the time is up. The recorded original track is
 * what ResumeOriginalMusic returns to after temporary music.
 */
#include "core/audio/CoreSceneMusic.h"

#include <algorithm>

#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreEventID.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/Audio.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Time.h"
#include "engine/Transform.h"

CoreSceneMusic::CoreSceneMusic() = default;
CoreSceneMusic::CoreSceneMusic(const CoreSceneMusic& other)
    : ManagedBehaviour(other), _crossFadeTime(other._crossFadeTime), _crossfadeInCurve(other._crossfadeInCurve),
      _crossfadeOutCurve(other._crossfadeOutCurve), _allowPlayAlreadyPlaying(other._allowPlayAlreadyPlaying) {}
CoreSceneMusic::~CoreSceneMusic() = default;

void CoreSceneMusic::UAwake() {
  ManagedBehaviour::UAwake();
  // The listener's volume applies to all sound heard through it, not just the music.
  Engine::AudioListener::SetVolume(0);
}

void CoreSceneMusic::MOnDestroy() {
  ManagedBehaviour::MOnDestroy();
  // Only the cached instance clears the pointer, so destroying another one leaves it valid.
  if (_instance.get() == this) _instance = nullptr;
}

// --- class-level ---

CoreSceneMusic* CoreSceneMusic::Instance() {
  // The search result is cached; the scene is searched again only while the reference is null.
  if (!_instance) _instance = Engine::FindObjectOfType<CoreSceneMusic>();
  return _instance.get();
}

bool CoreSceneMusic::WeAreGood() {
  CoreSceneMusic* music = Instance();
  return music && music->_CoreAudioSource;
}

bool CoreSceneMusic::IsPlaying() { return WeAreGood() && Instance()->_CoreAudioSource->IsPlaying(); }

void CoreSceneMusic::Stop() {
  if (!WeAreGood()) return;
  // Makes MUpdate stop the emitter again if it is found playing later, and keeps MOnEnable from
  // starting it.
  Instance()->_wasStopped = true;
  Instance()->_CoreAudioSource->Stop();
}
void CoreSceneMusic::Pause() {
  if (WeAreGood()) Instance()->_CoreAudioSource->Pause();
}
void CoreSceneMusic::Resume() {
  if (!WeAreGood()) return;
  Instance()->_wasStopped = false;
  Instance()->_CoreAudioSource->Resume();
}
void CoreSceneMusic::Restart() {
  if (!WeAreGood()) return;
  // Cleared before the play, since MUpdate would otherwise stop the music again.
  Instance()->_wasStopped = false;
  Instance()->_CoreAudioSource->Play(0, "", "", "", 1, {});
}

std::string CoreSceneMusic::CurrentClipPath() {
  return WeAreGood() ? Instance()->_CoreAudioSource->bundledAssetsAudioClipPath : "";
}
std::string CoreSceneMusic::CurrentMixer() { return WeAreGood() ? Instance()->_CoreAudioSource->audioMixerName : ""; }
std::string CoreSceneMusic::CurrentMixerGroup() {
  return WeAreGood() ? Instance()->_CoreAudioSource->outputAudioMixerGroupName : "";
}

void CoreSceneMusic::Record(const std::string& clip, const std::string& mixer, const std::string& group) {
  _originalClip = clip;
  _originalMixer = mixer;
  _originalMixerGroup = group;
}

void CoreSceneMusic::PlayTemporaryMusic(CoreAudioSource* emitter) {
  if (!emitter) return;
  PlayTemporaryMusic(emitter->bundledAssetsAudioClipPath, emitter->audioMixerName, emitter->outputAudioMixerGroupName);
}

void CoreSceneMusic::PlayTemporaryMusic(const std::string& clipPath, const std::string& mixer,
                                        const std::string& mixerGroup) {
  // Only the first temporary track records an original: going from A to B and then to C still
  // leaves A to return to. If there is no current path, the temporary track itself becomes the
  // original.
  if (CoreSceneMusic* music = Instance(); music && music->_originalClip.empty()) {
    const std::string current = CurrentClipPath();
    if (!current.empty())
      music->Record(current, CurrentMixer(), CurrentMixerGroup());
    else
      music->Record(clipPath, mixer, mixerGroup);
  }
  CoreAudioManager::TransitionMusic(clipPath, mixer, mixerGroup);
}

void CoreSceneMusic::ResumeOriginalMusic() {
  // Reads the cached instance without searching the scene; with no recorded clip there is nothing
  // to go back to.
  CoreSceneMusic* music = _instance.get();
  if (!music || music->_originalClip.empty()) return;
  CoreAudioManager::TransitionMusic(music->_originalClip, music->_originalMixer, music->_originalMixerGroup);
}

void CoreSceneMusic::OverrideSceneMusic(CoreAudioSource* emitter) {
  CoreSceneMusic* music = emitter ? Instance() : nullptr;
  if (!music) return;
  if (CurrentClipPath() == emitter->bundledAssetsAudioClipPath && !music->_allowPlayAlreadyPlaying) return;
  // Recording first gives PlayTemporaryMusic an original that is already set, so it doesn't record
  // the outgoing track. The override thereby becomes the track to resume.
  music->Record(emitter->bundledAssetsAudioClipPath, emitter->audioMixerName, emitter->outputAudioMixerGroupName);
  PlayTemporaryMusic(emitter);
}

void CoreSceneMusic::OverrideSceneMusic(const std::string& clipPath, const std::string& mixer,
                                        const std::string& mixerGroup) {
  CoreSceneMusic* music = Instance();
  if (!music) return;
  if (CurrentClipPath() == clipPath && !music->_allowPlayAlreadyPlaying) return;
  music->Record(clipPath, mixer, mixerGroup);
  PlayTemporaryMusic(clipPath, mixer, mixerGroup);
}

void CoreSceneMusic::SetCanPlayAlreadyPlaying(bool flag) {
  if (CoreSceneMusic* music = Instance()) music->_allowPlayAlreadyPlaying = flag;
}

void CoreSceneMusic::SetVolume(float volume) {
  if (CoreSceneMusic* music = Instance(); music && music->_CoreAudioSource) music->_CoreAudioSource->SetVolume(volume);
}

// --- instance ---

void CoreSceneMusic::MOnEnable() {
  ManagedBehaviour::MOnEnable();
  CoreMessageManager::AddListener(CoreEventID::OnLoadingFinish, this, &CoreSceneMusic::OnLoadingFinish);
  _CoreAudioSource = nullptr;
  for (int i = 0; i < transform()->childCount() && !_CoreAudioSource; ++i)
    _CoreAudioSource = transform()->GetChild(i)->gameObject()->GetComponentInChildren<CoreAudioSource>();
  CoreAudioSource* current = _CoreAudioSource.get();
  if (!current) return;
  current->SetLoop(true);
  // Without a minimum interval, a restart straight after another play isn't dropped.
  current->minTimeBetweenPlays = 0;
  // The spare emitter is made once and kept when the component is enabled again. It is a copy of
  // the current emitter, so its path and clip are cleared to keep it from holding the same track.
  if (!_transitionSource) {
    Engine::GameObject* copy = Engine::GameObject::Instantiate(*current->gameObject(), transform(), false);
    copy->transform()->SetLocalPosition(Engine::Vector3::zero());
    CoreAudioSource* transition = copy->GetComponent<CoreAudioSource>();
    transition->minTimeBetweenPlays = 0;
    transition->bundledAssetsAudioClipPath.clear();
    transition->SetEnabled(true);
    if (Engine::AudioSource* t = transition->AudioSourceTemplate()) t->clip = nullptr;
    _transitionSource = transition;
  }
  if (!_wasStopped) current->Play(0, "", "", "", 1, {});
}

void CoreSceneMusic::MOnDisable() {
  ManagedBehaviour::MOnDisable();
  // Built from the same object and method as the registration in MOnEnable, so that it names the
  // same listener.
  const MessageCallback<Message> finish(this, &CoreSceneMusic::OnLoadingFinish);
  CoreMessageManager::RemoveListener(CoreEventID::OnLoadingFinish, finish);
  CoreMessageManager::RemoveStaticRegisteredListener(CoreEventID::OnLoadingFinish, finish.erased());
}

// The track set when loading finishes becomes the original, replacing one recorded earlier.
void CoreSceneMusic::OnLoadingFinish(Message&) {
  if (CoreAudioSource* current = _CoreAudioSource.get())
    Record(current->bundledAssetsAudioClipPath, current->audioMixerName, current->outputAudioMixerGroupName);
}

void CoreSceneMusic::TransitionTo(const std::string& clipPath, const std::string& mixer, const std::string& mixerGroup) {
  CoreAudioSource* current = _CoreAudioSource.get();
  CoreAudioSource* transition = _transitionSource.get();
  if (!current || !transition || clipPath.empty()) return;
  // Compares with the track that will be heard in the end. While A fades to B, a request for B is
  // ignored, but one for A goes ahead.
  const std::string& onItsWay = Transitioning() ? transition->bundledAssetsAudioClipPath : current->bundledAssetsAudioClipPath;
  if (onItsWay == clipPath && !_allowPlayAlreadyPlaying) return;
  transition->bundledAssetsAudioClipPath = clipPath;
  // The names are taken only as a pair; if either is empty, the emitter keeps the routing it had.
  if (!mixer.empty() && !mixerGroup.empty()) {
    transition->audioMixerName = mixer;
    transition->outputAudioMixerGroupName = mixerGroup;
  }
  Dbg::Log("#Audio# Scene music to " + clipPath);
  transition->SetLoop(true);
  transition->Play(0, "", "", "", 1, {});
  _wasStopped = false;
  // The new track begins silent, and MUpdate raises it along the fade-in curve.
  transition->SetVolume(0);
  _crossFadeTimeCur = _crossFadeTime;
}

void CoreSceneMusic::MUpdate() {
  ManagedBehaviour::MUpdate();
  CoreAudioSource* current = _CoreAudioSource.get();
  if (_wasStopped && current && current->IsPlaying()) current->Stop();
  if (_crossFadeTimeCur <= 0) return;
  // Stopping at zero makes the last step evaluate both curves at exactly 1. With a fade time of 2
  // s and 0.5 s left, f is 0.75.
  _crossFadeTimeCur = std::max(0.0f, _crossFadeTimeCur - Engine::Time::deltaTime());
  const float f = _crossFadeTime > 0 ? 1 - _crossFadeTimeCur / _crossFadeTime : 1;
  if (current) current->SetVolume(_crossfadeOutCurve.Evaluate(f));
  if (CoreAudioSource* transition = _transitionSource.get()) transition->SetVolume(_crossfadeInCurve.Evaluate(f));
  if (_crossFadeTimeCur > 0) return;
  // The emitters trade roles, so the old track's emitter becomes the spare. It is then stopped and
  // its path cleared, ready for the next transition.
  std::swap(_CoreAudioSource, _transitionSource);
  if (CoreAudioSource* outgoing = _transitionSource.get()) {
    outgoing->Stop();
    outgoing->bundledAssetsAudioClipPath.clear();
  }
}

Engine::AudioSource* CoreSceneMusic::GetAudioSource() {
  CoreAudioSource* current = _CoreAudioSource.get();
  // DetermineSource moves the emitter's clone index on, so this is more than a read, and it
  // returns null when the kill rule refuses.
  AudioSourceClone* clone = current ? current->DetermineSource() : nullptr;
  return clone ? clone->GetAudioSource() : nullptr;
}

Engine::MemberTable CoreSceneMusic::MakeMemberTable() {
  return Engine::MemberTableBuilder<CoreSceneMusic>("CoreSceneMusic")
      .Field("_crossFadeTime", &CoreSceneMusic::_crossFadeTime)
      .Build();
}
KVRT_BUNDLE_COMPONENT(CoreSceneMusic);
