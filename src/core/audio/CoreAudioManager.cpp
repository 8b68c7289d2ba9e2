/*
 * Runs the game's sound from one manager: mixer loading, volumes, the fade after a level load, and
 * the static calls that play sounds. InitRoutine waits for the settings manager and the asset
 * source, loads the two global mixers, takes their groups, and only then applies volumes and
 * subscribes to loading messages. Those messages set the fade timer that MUpdate counts down. User
 * volumes act on mixer groups, while the fade and focus changes act on the listener's overall
 * volume, so the two don't overwrite each other. Loads are coroutines that hand their results to
 * callbacks.
 */
#include "core/audio/CoreAudioManager.h"

#include <algorithm>
#include <cmath>

#include "core/CoreGlobalSettingsManager.h"
#include "core/CoreLocalSaveManager.h"
#include "core/audio/AudioAssetSeam.h"
#include "core/audio/CoreAudioEvent.h"
#include "core/audio/CoreAudioListener.h"
#include "core/audio/CoreAudioRandom.h"
#include "core/audio/CoreAudioSource.h"
#include "core/audio/CoreSceneMusic.h"
#include "core/audio/FootstepPlayerSeam.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreEventID.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/AsciiText.h"
#include "engine/Audio.h"
#include "engine/AudioMixer.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace {

// Each name is used twice: as the key of the saved value and as the mixer parameter that receives
// the decibels.
constexpr std::string_view kMusicVolume = "MusicVolume";
constexpr std::string_view kSoundVolume = "SoundVolume";

// A mixer loaded from a bundle carries its asset's lower-case name ("uisounds"): the two
// global names match in any letter case, so a source routed to a loaded group finds it again.
std::string MixerPath(std::string_view mixerName) {
  // "uisounds" becomes "Audio/Mixers/AaaGlobal/UISounds", while a name that is neither global one,
  // such as "Foo/Bar", is appended as it stands: "Audio/Mixers/Foo/Bar".
  std::string path(CoreAudioManager::kMixerRoot);
  if (Engine::EqualsIgnoreAsciiCase(mixerName, "UISounds"))
    path += CoreAudioManager::kUIMixer;
  else if (Engine::EqualsIgnoreAsciiCase(mixerName, "Master"))
    path += CoreAudioManager::kMasterMixer;
  else
    path += mixerName;
  return path;
}

}  // namespace

CoreAudioManager::CoreAudioManager() = default;
// Copies the configured fields only. Mixer groups, listener, current volumes, fade timer and
// listening_ start at their defaults, so the copy has to run its own InitRoutine before it can set
// levels, and its MOnDestroy removes nothing until then.
CoreAudioManager::CoreAudioManager(const CoreAudioManager& other)
    : CoreManagerBase(other), _volumeMin(other._volumeMin), _volumeMax(other._volumeMax), onGemTick(other.onGemTick),
      onGemTickFinal(other.onGemTickFinal), onGemTickBonus(other.onGemTickBonus),
      onGemTickBonusFinal(other.onGemTickBonusFinal), volumeAdjustCurve(other.volumeAdjustCurve),
      defaultAudioSource(other.defaultAudioSource), sceneTransitionTime(other.sceneTransitionTime),
      sceneTransitionCurve(other.sceneTransitionCurve), footstepAudio(other.footstepAudio) {}
CoreAudioManager::~CoreAudioManager() = default;

// --- assets ---

bool CoreAudioManager::AssetsReady() { return assetLoader || AudioAssetSeam::ObjectCacheExists(); }

// Uses assetLoader when one is set, otherwise the object cache. The callback is moved into the
// chosen loader, so it must not be used here afterwards.
Engine::Routine CoreAudioManager::LoadAsset(std::string path, const Engine::TypeInfo& type,
                                            Engine::GameObject* requester, bool global, bool manualUnload,
                                            ObjectCallback callback) {
  if (assetLoader) {
    {
      Engine::Routine step1 = assetLoader(std::move(path), type, requester, global, manualUnload, std::move(callback));
      co_yield std::move(step1);
    }
    co_return;
  }
  if (!AudioAssetSeam::ObjectCacheExists()) {
    // With no source at all the routine still gives up one step and then reports null, so a caller
    // waiting for the callback gets an answer, and not before the routine has yielded.
    co_yield nullptr;
    if (callback) callback(nullptr);
    co_return;
  }
  {
    Engine::Routine step2 =
        AudioAssetSeam::LoadFromObjectCache(std::move(path), type, requester, global, manualUnload, std::move(callback));
    co_yield std::move(step2);
  }
}

// --- start-up ---

Engine::Routine CoreAudioManager::InitRoutine() {
  while (!CoreGlobalSettingsManager::coreInstance()) co_yield nullptr;
  while (!AssetsReady()) co_yield nullptr;
  // The load callbacks write to these locals by reference. That works because this frame stays
  // suspended until each load routine is done.
  Engine::Ref<Engine::AudioMixer> master, ui;
  {
    Engine::Routine step3 = LoadAsset(MixerPath("Master"), Engine::AudioMixer::StaticType(), gameObject(), true, false,
                     [&master](Engine::Object* o) { master = dynamic_cast<Engine::AudioMixer*>(o); });
    co_yield std::move(step3);
  }
  // The groups have to be set before ApplyStoredVolumes below, since SetGroupParameter silently
  // drops a level for a null group. A failed load leaves the mixer null, which logs an error here
  // and lets start-up continue.
  musicMixerGroup = GetGlobalMixerGroup(master.get(), "UserMusic");
  sfxMixerGroup = GetGlobalMixerGroup(master.get(), "UserSounds");
  {
    Engine::Routine step4 = LoadAsset(MixerPath("UISounds"), Engine::AudioMixer::StaticType(), gameObject(), true, false,
                     [&ui](Engine::Object* o) { ui = dynamic_cast<Engine::AudioMixer*>(o); });
    co_yield std::move(step4);
  }
  uiMixerGroup = GetGlobalMixerGroup(ui.get(), "GenericUISounds");
  if (CoreAudioSource* source = defaultAudioSource.get()) {
    // The group is assigned before the object is activated, so the source is already routed when
    // it becomes active.
    source->SetMixer(uiMixerGroup.get());
    source->gameObject()->SetActive(true);
  }
  Engine::GameObject* listenerObject = Engine::GameObject::Create("AudioListener");
  // Parented to the manager without keeping the world position, then zeroed, so it sits at the
  // manager until MUpdate moves it to a scene's listener point.
  listenerObject->transform()->SetParent(transform(), false);
  listenerObject->transform()->SetLocalPosition(Engine::Vector3::zero());
  _listener = listenerObject->AddComponent<Engine::AudioListener>();
  ApplyStoredVolumes();
  CoreMessageManager::AddListener(CoreEventID::LevelLoaded, this, &CoreAudioManager::OnLevelLoaded);
  // Two messages lead to the same handler; if both arrive, the second applies the volumes again
  // and restarts the fade.
  CoreMessageManager::AddListener(CoreEventID::OnLoadingFinish, this, &CoreAudioManager::OnLoadingFinished);
  CoreMessageManager::AddListener(CoreEventID::OnLoadingUIClosed, this, &CoreAudioManager::OnLoadingFinished);
  CoreMessageManager::AddListener(CoreEventID::OnLoadingStart, this, &CoreAudioManager::OnLoadingStarted);
  // Set last, so MOnDestroy removes listeners only after all four have been added.
  listening_ = true;
}

// The callbacks are rebuilt from the same object and methods that InitRoutine registered. Any
// listener added there needs its counterpart here, in both the ordinary and the static registered
// removal, or a message could reach a destroyed manager.
void CoreAudioManager::MOnDestroy() {
  if (!listening_) return;
  listening_ = false;
  const MessageCallback<Message> level(this, &CoreAudioManager::OnLevelLoaded);
  const MessageCallback<Message> finished(this, &CoreAudioManager::OnLoadingFinished);
  const MessageCallback<Message> started(this, &CoreAudioManager::OnLoadingStarted);
  CoreMessageManager::RemoveListener(CoreEventID::LevelLoaded, level);
  CoreMessageManager::RemoveListener(CoreEventID::OnLoadingFinish, finished);
  CoreMessageManager::RemoveListener(CoreEventID::OnLoadingUIClosed, finished);
  CoreMessageManager::RemoveListener(CoreEventID::OnLoadingStart, started);
  CoreMessageManager::RemoveStaticRegisteredListener(CoreEventID::LevelLoaded, level.erased());
  CoreMessageManager::RemoveStaticRegisteredListener(CoreEventID::OnLoadingFinish, finished.erased());
  CoreMessageManager::RemoveStaticRegisteredListener(CoreEventID::OnLoadingUIClosed, finished.erased());
  CoreMessageManager::RemoveStaticRegisteredListener(CoreEventID::OnLoadingStart, started.erased());
}

// Goes through the setters, so the values read are also written back to the save and sent to the
// mixer groups.
void CoreAudioManager::ApplyStoredVolumes() {
  const CoreLocalSaveManager& saves = CoreLocalSaveManager::instance();
  SetMusicVolume(saves.GetFloat(kMusicVolume, 1.0f, false));
  SetSoundVolume(saves.GetFloat(kSoundVolume, 1.0f, false));
}

void CoreAudioManager::OnLoadingStarted(Message&) {
  Engine::AudioListener::SetVolume(0);
  // Stops a fade still running from an earlier load; otherwise the next MUpdate would raise the
  // listener volume again during this one.
  _sceneTransitionCur = 0;
}

// Sets the timer to its full length and leaves the listener volume alone; MUpdate raises it from
// the next update on.
void CoreAudioManager::OnLoadingFinished(Message&) {
  ApplyStoredVolumes();
  FootstepPlayerSeam::InitializeForScene(footstepAudio);
  _sceneTransitionCur = sceneTransitionTime;
}

void CoreAudioManager::MUpdate() {
  // Comes before the early return because the listener has to follow its point even when no fade
  // is running. A null transform is allowed and does nothing.
  CoreAudioListener::UpdateListenerTransform(_listener ? _listener->transform() : nullptr);
  if (_sceneTransitionCur <= 0) return;
  // The timer counts down to 0. With a transition time of 1 and 0.25 left, elapsed is 0.75.
  // Clamping at 0 makes the last step evaluate the curve at exactly 1, and later updates leave the
  // volume alone.
  _sceneTransitionCur = std::max(0.0f, _sceneTransitionCur - Engine::Time::deltaTime());
  const float elapsed = sceneTransitionTime > 0 ? 1 - _sceneTransitionCur / sceneTransitionTime : 1;
  Engine::AudioListener::SetVolume(sceneTransitionCurve.Evaluate(elapsed));
}

void CoreAudioManager::OnApplicationFocus(bool focused) { Engine::AudioListener::SetVolume(focused ? 1.0f : 0.0f); }

// --- volumes ---

float CoreAudioManager::VolumeInDb(float value) const {
  // Clamping after the curve keeps the result between the two limits even if the curve overshoots.
  // With the default limits and linear curve, 0 gives -80, 0.5 gives -40 and 1 gives 0.
  const float c = std::clamp(volumeAdjustCurve.Evaluate(value), 0.0f, 1.0f);
  return _volumeMin + (_volumeMax - _volumeMin) * c;
}

void CoreAudioManager::SetGroupParameter(Engine::AudioMixerGroup* group, std::string_view parameter, float decibels) {
  if (!group || !group->audioMixer) return;
  group->audioMixer->SetFloat(parameter, decibels);
}

// Returns decibels, not the 0..1 volume the setters take. A missing group, mixer or parameter
// gives 0, which is also a valid level, so a caller can't tell the two apart.
float CoreAudioManager::GroupParameter(Engine::AudioMixerGroup* group, std::string_view parameter) {
  float value = 0;
  if (!group || !group->audioMixer || !group->audioMixer->GetFloat(parameter, value)) return 0;
  return value;
}

void CoreAudioManager::SetMusicVolume(float volume) {
  // The hook runs before the field changes, so an override can still read the old volume. Saving
  // and setting the mixer happen even for an equal value: _musicVolume starts at 1, and a stored 1
  // must still reach a freshly loaded mixer.
  if (volume != _musicVolume) MusicVolumeChanged(volume);
  _musicVolume = volume;
  CoreLocalSaveManager::instance().SetFloat(kMusicVolume, volume, false, true);
  SetMusicMixerVol(volume);
}

void CoreAudioManager::SetSoundVolume(float volume) {
  // Follows the same order as SetMusicVolume: hook, field, save, mixer.
  if (volume != _soundVolume) SoundVolumeChanged(volume);
  _soundVolume = volume;
  CoreLocalSaveManager::instance().SetFloat(kSoundVolume, volume, false, true);
  SetSoundMixerVol(volume);
}

float CoreAudioManager::musicMixerVol() const { return GroupParameter(musicMixerGroup.get(), kMusicVolume); }
void CoreAudioManager::SetMusicMixerVol(float volume) {
  SetGroupParameter(musicMixerGroup.get(), kMusicVolume, VolumeInDb(volume));
}
float CoreAudioManager::soundMixerVol() const { return GroupParameter(sfxMixerGroup.get(), kSoundVolume); }
void CoreAudioManager::SetSoundMixerVol(float volume) {
  SetGroupParameter(sfxMixerGroup.get(), kSoundVolume, VolumeInDb(volume));
}

// Lowers only the mixer levels and leaves _musicVolume, _soundVolume and the save untouched,
// because AdjustVolumeForMovieEnd restores from those fields. Setting a volume during the movie
// makes that group audible again.
void CoreAudioManager::AdjustVolumeForMovieStart() {
  CoreAudioManager* m = coreInstance();
  if (!m) return;
  m->SetMusicMixerVol(0);
  m->SetSoundMixerVol(0);
}

void CoreAudioManager::AdjustVolumeForMovieEnd() {
  CoreAudioManager* m = coreInstance();
  if (!m) return;
  m->SetMusicMixerVol(m->_musicVolume);
  m->SetSoundMixerVol(m->_soundVolume);
}

// --- mixers ---

Engine::AudioMixerGroup* CoreAudioManager::GetMixerGroupFromMixer(Engine::AudioMixer* mixer, std::string_view groupName) {
  if (!mixer || groupName.empty()) return nullptr;
  // Only an exact, case-sensitive name is accepted, whatever else the search returns; the first
  // such group wins.
  for (Engine::AudioMixerGroup* group : mixer->FindMatchingGroups(groupName))
    if (group->name() == groupName) return group;
  return nullptr;
}

Engine::AudioMixerGroup* CoreAudioManager::GetGlobalMixerGroup(Engine::AudioMixer* mixer, std::string_view groupName) const {
  Engine::AudioMixerGroup* group = GetMixerGroupFromMixer(mixer, groupName);
  if (!group) Dbg::LogError("cAudioMixerGroup is NULL " + std::string(groupName), this);
  return group;
}

// With both names empty, or when the load fails, both callbacks get null. A group name without a
// mixer name ends the routine with neither called, so callers must not rely on a callback in that
// case. A loaded mixer without the group gives a null group and a valid mixer.
Engine::Routine CoreAudioManager::GetMixer(std::string mixerName, std::string mixerGroupName,
                                           Engine::GameObject* parent, MixerCallback mixerCallback,
                                           MixerGroupCallback mixerGroupCallback) {
  if (mixerName.empty() && mixerGroupName.empty()) {
    if (mixerGroupCallback) mixerGroupCallback(nullptr);
    if (mixerCallback) mixerCallback(nullptr);
    co_return;
  }
  if (mixerName.empty()) co_return;
  // Waiting for the assets can take many frames, so the requester is held in a Ref and its pointer
  // read again when the load starts.
  const Engine::Ref<Engine::GameObject> requester(parent);
  while (!AssetsReady()) co_yield nullptr;
  Engine::Ref<Engine::AudioMixer> mixer;
  {
    Engine::Routine step5 = LoadAsset(MixerPath(mixerName), Engine::AudioMixer::StaticType(), requester.get(), false, false,
                     [&mixer](Engine::Object* o) { mixer = dynamic_cast<Engine::AudioMixer*>(o); });
    co_yield std::move(step5);
  }
  if (!mixer) {
    if (mixerGroupCallback) mixerGroupCallback(nullptr);
    if (mixerCallback) mixerCallback(nullptr);
    co_return;
  }
  if (mixerGroupCallback) mixerGroupCallback(GetMixerGroupFromMixer(mixer.get(), mixerGroupName));
  if (mixerCallback) mixerCallback(mixer.get());
}

// Passes an empty group name on purpose: with an empty mixer name too, GetMixer takes its first
// branch and reports null, so the callback here still runs. An unloaded mixer also ends in a null
// snapshot.
Engine::Routine CoreAudioManager::ResolveMixerSnapshot(std::string mixerName, std::string snapshotName,
                                                       Engine::GameObject* parent, SnapshotCallback callback) {
  Engine::Ref<Engine::AudioMixer> mixer;
  {
    Engine::Routine step6 = GetMixer(std::move(mixerName), "", parent, [&mixer](Engine::AudioMixer* m) { mixer = m; }, {});
    co_yield std::move(step6);
  }
  if (callback) callback(mixer ? mixer->FindSnapshot(snapshotName) : nullptr);
}

// --- class-level operations ---

Engine::AudioMixerGroup* CoreAudioManager::MasterMusicMixerGroup() {
  return coreInstance() ? coreInstance()->musicMixerGroup.get() : nullptr;
}
Engine::AudioMixerGroup* CoreAudioManager::MasterSoundMixerGroup() {
  return coreInstance() ? coreInstance()->sfxMixerGroup.get() : nullptr;
}
Engine::AudioMixerGroup* CoreAudioManager::GenericUIMixerGroup() {
  return coreInstance() ? coreInstance()->uiMixerGroup.get() : nullptr;
}
// Null without a manager or without a configured source, so callers have to check.
CoreAudioSource* CoreAudioManager::DefaultAudioSource() {
  return coreInstance() ? coreInstance()->defaultAudioSource.get() : nullptr;
}

std::string CoreAudioManager::CurrentMusicPath() { return CoreSceneMusic::CurrentClipPath(); }

void CoreAudioManager::TransitionMusic(const std::string& musicPath, const std::string& mixer,
                                       const std::string& mixerGroup) {
  // Does nothing when the scene has no CoreSceneMusic object.
  if (CoreSceneMusic* music = Engine::FindObjectOfType<CoreSceneMusic>()) music->TransitionTo(musicPath, mixer, mixerGroup);
}
void CoreAudioManager::PauseMusic() { CoreSceneMusic::Pause(); }
void CoreAudioManager::ResumeMusic() { CoreSceneMusic::Resume(); }
void CoreAudioManager::StopMusic() { CoreSceneMusic::Stop(); }

void CoreAudioManager::PlayFootstepSound(const std::string& footType, const std::string& surfaceType,
                                         const Engine::Vector3& position) {
  CoreAudioManager* m = coreInstance();
  if (!m || !FootstepPlayerSeam::Exists(m->footstepAudio) || surfaceType.empty()) return;
  std::string surface = surfaceType;
  constexpr std::string_view kPrefix = "collision_";
  // Removes each occurrence and searches on from the cut, so both "collision_wood" and
  // "collision_collision_wood" become "wood". A surface of just "collision_" becomes empty and is
  // still passed on, since the empty check looks at the original text.
  for (size_t at = surface.find(kPrefix); at != std::string::npos; at = surface.find(kPrefix, at))
    surface.erase(at, kPrefix.size());
  FootstepPlayerSeam::Play(m->footstepAudio, footType, surface, position);
}

namespace {
void Watch(const std::string& call) {
  if (CoreAudioManager::playWatcher) CoreAudioManager::playWatcher(call);
}

// The member pointer lets the four gem calls share one body. The watcher hears the call before the
// manager is checked; when the field is set it hears a second one, from PlayUISound.
void PlayField(Engine::Ref<CoreAudioSource> CoreAudioManager::*field, const char* call) {
  Watch(call);
  CoreAudioManager* m = CoreAudioManager::coreInstance();
  if (m && (m->*field)) CoreAudioManager::PlayUISound((m->*field).get());
}
}  // namespace

void CoreAudioManager::PlayGemTick() { PlayField(&CoreAudioManager::onGemTick, "PlayGemTick"); }
void CoreAudioManager::PlayGemTickFinal() { PlayField(&CoreAudioManager::onGemTickFinal, "PlayGemTickFinal"); }
void CoreAudioManager::PlayGemTickBonus() { PlayField(&CoreAudioManager::onGemTickBonus, "PlayGemTickBonus"); }
void CoreAudioManager::PlayGemTickBonusFinal() { PlayField(&CoreAudioManager::onGemTickBonusFinal, "PlayGemTickBonusFinal"); }

// Plays on the shared default source and uses the given source only as a template for clip path
// and mixer routing, so the template itself is never started. With no source, no manager, no
// default source or a sound volume of 0, nothing plays and onFinish is not called.
void CoreAudioManager::PlayUISound(CoreAudioSource* source, OnFinish onFinish) {
  if (playWatcher) playWatcher("PlayUISound " + (source ? source->gameObject()->name() : std::string()));
  CoreAudioManager* m = coreInstance();
  if (!source || !m || !m->defaultAudioSource || m->_soundVolume == 0) return;
  CoreAudioSource* shared = m->defaultAudioSource.get();
  std::string clipPath = source->bundledAssetsAudioClipPath;
  CoreAudioRandom* random = source->gameObject()->GetComponent<CoreAudioRandom>();
  CoreAudioRandom* sharedRandom = shared->gameObject()->GetComponent<CoreAudioRandom>();
  // Needs a CoreAudioRandom on both objects: the template's settings then overwrite the shared
  // one's, and the clip path is passed empty. If either is missing, the template's own path is
  // played.
  if (random && sharedRandom) {
    sharedRandom->CopyFromTemplate(random);
    clipPath.clear();
  }
  shared->Play(0, clipPath, source->audioMixerName, source->outputAudioMixerGroupName, 1, std::move(onFinish));
}

// The explicit OnFinish{} selects the callback overload, so this one doesn't call itself.
void CoreAudioManager::PlayUISound(CoreAudioSource* source, Engine::GameObject* /*parent*/) { PlayUISound(source, OnFinish{}); }

void CoreAudioManager::ExecuteEvent(Engine::GameObject* parent, const CoreAudioEvent* audioEvent) {
  if (playWatcher) {
    // The list may be empty or start with a null entry; either way the watcher gets the call with
    // no path after it.
    const bool named = audioEvent && !audioEvent->soundsToPlay.empty() && audioEvent->soundsToPlay.front();
    playWatcher("ExecuteEvent " + (named ? audioEvent->soundsToPlay.front()->audioClipBundledAssetPath : std::string()));
  }
  if (audioEvent) audioEvent->Execute(parent);
}

void CoreAudioManager::PlaySound(CoreAudioSource* source, float delay, OnFinish onFinish) {
  if (!source) return;
  if (playWatcher) playWatcher("PlaySound " + source->gameObject()->name());
  CoreAudioSource::OnFinishCallback finish;
  // Wrapped only when set. Wrapping an empty function would give a callback that looks valid and
  // throws when called.
  if (onFinish) finish = [f = std::move(onFinish)] { f(); };
  source->Play(delay, "", "", "", 1, std::move(finish));
}

// Puts the volume where PlaySound passes 1, and doesn't report to playWatcher.
void CoreAudioManager::PlaySoundAtVolume(CoreAudioSource* source, float volume, float delay) {
  if (source) source->Play(delay, "", "", "", volume, {});
}

void CoreAudioManager::PlaySound(CoreAudioSource* source, const Engine::Vector3& position, float delay) {
  if (source) source->PlayAtPosition(position, delay);
}
void CoreAudioManager::PlaySoundAtPosition(CoreAudioSource* source, const Engine::Vector3& position, float delay) {
  if (source) source->PlayAtPosition(position, delay);
}
void CoreAudioManager::StopSound(CoreAudioSource* source) {
  if (source) source->Stop();
}
void CoreAudioManager::PauseSound(CoreAudioSource* source) {
  if (source) source->Pause();
}
void CoreAudioManager::UnPauseSound(CoreAudioSource* source) {
  if (source) source->Resume();
}
void CoreAudioManager::MuteSound(CoreAudioSource* source, bool mute) {
  if (source) source->Mute(mute);
}

bool CoreAudioManager::IsSoundPlaying(CoreAudioSource* source, bool includeLooping) {
  if (!source || !source->IsPlaying()) return false;
  // With includeLooping false, a looping source counts as not playing even while it is heard.
  return includeLooping || !source->Loop();
}
