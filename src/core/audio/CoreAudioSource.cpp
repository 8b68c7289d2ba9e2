/*
 * Turns a request to play into a voice on one of the pooled clones. Play and PlayAtPosition start
 * PlayRoutine, which waits for Initialize, applies the minimum interval and picks a clone; Prepare
 * then resolves the mixer group, hands path and settings to the clone and calls the play
 * listeners. Initialize routes the template and, if it sits on this object, destroys it once the
 * pool has copied it. After that AudioSourceTemplate searches the children, where the clones live,
 * so the volume, time and mixer accessors act on a voice.
 */
#include "core/audio/CoreAudioSource.h"

#include <algorithm>
#include <memory>

#include "core/audio/CoreAudioManager.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "engine/Audio.h"
#include "engine/AudioMixer.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace {

// The settings a clone takes from the template, written out so a clone sounds like it.
void CopySettings(const Engine::AudioSource& from, Engine::AudioSource& to) {
  to.mute = from.mute;
  to.bypassEffects = from.bypassEffects;
  to.bypassReverbZones = from.bypassReverbZones;
  to.playOnAwake = from.playOnAwake;
  to.loop = from.loop;
  to.priority = from.priority;
  to.volume = from.volume;
  to.pitch = from.pitch;
  to.panStereo = from.panStereo;
  to.spatial = from.spatial;
  to.reverbZoneMix = from.reverbZoneMix;
  to.velocityUpdateMode = from.velocityUpdateMode;
  // The curve has an effect only in Custom mode, so it is left alone for the other modes.
  if (from.spatial.rolloffMode == Engine::AudioRolloffMode::Custom) to.customRolloffCurve = from.customRolloffCurve;
}

}  // namespace

CoreAudioSource::CoreAudioSource() = default;
// Only the settings are copied. Pool, template, play history and listeners start empty, so the
// copy initialises itself and builds its own clones.
CoreAudioSource::CoreAudioSource(const CoreAudioSource& other)
    : ManagedBehaviour(other), preloadAudioClip(other.preloadAudioClip), overrideMusic(other.overrideMusic),
      audioMixerName(other.audioMixerName), outputAudioMixerGroupName(other.outputAudioMixerGroupName),
      bundledAssetsAudioClipPath(other.bundledAssetsAudioClipPath), clipIsStreaming(other.clipIsStreaming),
      minTimeBetweenPlays(other.minTimeBetweenPlays), _playAsOneShot(other._playAsOneShot),
      _simultaneousSoundsLimit(other._simultaneousSoundsLimit), _killRule(other._killRule), _pitchMin(other._pitchMin),
      _pitchMax(other._pitchMax) {}
CoreAudioSource::~CoreAudioSource() = default;

// --- template and pool ---

Engine::AudioSource* CoreAudioSource::AudioSourceTemplate() {
  // The stored template comes first, then a source on this object, then the first one found under
  // the children in order. The result can be null, and it can change once Initialize has destroyed
  // the object's own source.
  if (Engine::AudioSource* stored = _audioSourceTemplate.get()) return stored;
  if (Engine::AudioSource* own = gameObject()->GetComponent<Engine::AudioSource>()) return own;
  for (int i = 0; i < transform()->childCount(); ++i)
    if (auto* found = transform()->GetChild(i)->gameObject()->GetComponentInChildren<Engine::AudioSource>(true))
      return found;
  Dbg::LogError(name() + " needs an AudioSource, either on itself or as a child.", this);
  return nullptr;
}

std::shared_ptr<AudioSourceClone> CoreAudioSource::CreateClone(Engine::GameObject* parent) {
  Engine::AudioSource* audioTemplate = AudioSourceTemplate();
  if (!audioTemplate || !parent) return nullptr;
  Engine::GameObject* object = Engine::GameObject::Create("[AudioSourceClone] " + audioTemplate->name());
  object->transform()->SetParent(parent->transform(), false);
  object->transform()->SetLocalPosition(Engine::Vector3::zero());
  // The copy: what the template routes and holds, then its settings.
  auto* source = object->AddComponent<Engine::AudioSource>();
  source->clip = audioTemplate->clip;
  source->outputAudioMixerGroup = audioTemplate->outputAudioMixerGroup;
  source->ignoreListenerPause = audioTemplate->ignoreListenerPause;
  source->bypassListenerEffects = audioTemplate->bypassListenerEffects;
  // The clone is enabled whatever the state of the template.
  source->SetEnabled(true);
  CopySettings(*audioTemplate, *source);
  auto clone = std::make_shared<AudioSourceClone>(source);
  // PlayRoutine locks this to turn the raw pointer from DetermineSource back into shared
  // ownership.
  clone->self_ = clone;
  return clone;
}

const std::vector<std::shared_ptr<AudioSourceClone>>& CoreAudioSource::Sources() {
  if (poolBuilt_) return _sources;
  // Set before building, so the pool is built once; if no template was found, it stays empty.
  poolBuilt_ = true;
  // One-shot mode needs a single clone. Otherwise a limit of 250 gives 100 and a limit of 0 or
  // less gives 1. The result is written back, so the field then holds the size asked for.
  int32_t size = _playAsOneShot ? 1 : std::min(_simultaneousSoundsLimit, MaxInstances);
  if (_simultaneousSoundsLimit < 2) size = 1;
  _simultaneousSoundsLimit = size;
  for (int32_t i = 0; i < size; ++i)
    if (auto clone = CreateClone(gameObject())) _sources.push_back(std::move(clone));
  return _sources;
}

// Goes round the pool and remembers the clone it returns, so a call changes which clone comes
// next. With three clones and last index 1, clone 2 is next. If that one is busy, KillOldest still
// returns 2, KillNewest returns 1 again and DontPlay returns null. The last index begins at -1,
// which makes clone 0 the first.
AudioSourceClone* CoreAudioSource::DetermineSource() {
  const auto& pool = Sources();
  if (pool.empty()) {
    Dbg::LogError("TODO - FIX! No Sources to play on " + name(), this);
    return nullptr;
  }
  // One-shot plays share clone 0 without asking whether it is busy, so the kill rule has no part
  // here.
  if (_playAsOneShot) {
    _lastPlayedSourceIndex = 0;
    return pool[0].get();
  }
  const int32_t count = static_cast<int32_t>(pool.size());
  const int32_t next = (_lastPlayedSourceIndex + 1) % count;
  int32_t chosen = next;
  if (!pool[static_cast<size_t>(next)]->CanPlay()) {
    switch (_killRule) {
      case KillRule::KillOldest: chosen = next; break;
      case KillRule::KillNewest: chosen = _lastPlayedSourceIndex; break;
      case KillRule::DontPlay: chosen = -1; break;
    }
  }
  if (chosen < 0) return nullptr;
  _lastPlayedSourceIndex = chosen;
  return pool[static_cast<size_t>(chosen)].get();
}

// --- initialisation ---

void CoreAudioSource::MStart() {
  ManagedBehaviour::MStart();
  StartCoroutine(Initialize());
}

Engine::Routine CoreAudioSource::Initialize() {
  if (_initialized) co_return;
  // Set before the first wait, so a second caller returns at once instead of repeating the
  // look-up. It may therefore go on while the template is still without a group.
  _initialized = true;
  Engine::AudioSource* audioTemplate = AudioSourceTemplate();
  if (!audioTemplate) co_return;
  // The bundle path takes the place of a clip set on the template, so clones copy no clip.
  if (!bundledAssetsAudioClipPath.empty()) audioTemplate->clip = nullptr;
  // A group assigned on the template wins over the name fields. It is kept by name only, and the
  // reference is cleared until the look-up gives the group to use.
  if (Engine::AudioMixerGroup* group = audioTemplate->outputAudioMixerGroup.get()) {
    outputAudioMixerGroupName = group->name();
    audioMixerName = group->audioMixer ? group->audioMixer->name() : "";
    audioTemplate->outputAudioMixerGroup = nullptr;
  }
  // Null when the template sits on a child; AudioSourceTemplate then goes on searching the
  // children.
  _audioSourceTemplate = gameObject()->GetComponent<Engine::AudioSource>();
  GCR* runner = GCR::instance();
  if (!runner) co_return;
  // The look-up runs on the shared runner and may answer after this routine was stopped (a stop
  // of the source stops its routines): it writes into state it shares, never into this frame.
  struct Found {
    Engine::Ref<Engine::AudioMixer> mixer;
    Engine::Ref<Engine::AudioMixerGroup> group;
  };
  const auto found = std::make_shared<Found>();
  const Engine::Coroutine lookup = runner->StartCoroutine(CoreAudioManager::GetMixer(
      audioMixerName, outputAudioMixerGroupName, gameObject(), [found](Engine::AudioMixer* m) { found->mixer = m; },
      [found](Engine::AudioMixerGroup* g) { found->group = g; }));
  co_yield lookup;
  const Engine::Ref<Engine::AudioMixer> mixer = found->mixer;
  const Engine::Ref<Engine::AudioMixerGroup> group = found->group;
  if (!mixer) {
    Dbg::LogError("Mixer is NULL " + audioMixerName + " - " + outputAudioMixerGroupName, this);
    co_return;
  }
  // When the group wasn't found, the mixer's own output group is used.
  Engine::AudioMixerGroup* routed = group ? group.get() : mixer->outputAudioMixerGroup.get();
  if (Engine::AudioSource* t = AudioSourceTemplate()) t->outputAudioMixerGroup = routed;
  // Voices built during the wait copied the template while it was un-routed; the template goes
  // below and its first voice then answers Mixer(), so they take its group now.
  for (const auto& clone : _sources)
    if (Engine::AudioSource* voice = clone->GetAudioSource(); voice && !voice->outputAudioMixerGroup)
      voice->outputAudioMixerGroup = routed;
  _savedName = name();
  Engine::AudioSource* t = AudioSourceTemplate();
  // The Play started here passes through Initialize again, which returns at once because the flag
  // is set.
  if (t && t->playOnAwake)
    Play(0, "", "", "", 1, {});
  else if (preloadAudioClip)
    if (AudioSourceClone* clone = DetermineSource()) clone->LoadClip(bundledAssetsAudioClipPath);
  // Only a source on this object is destroyed; a template on a child stays.
  if (Engine::AudioSource* own = gameObject()->GetComponent<Engine::AudioSource>()) {
    Sources();  // the clones copy the template before it goes
    Engine::Object::Destroy(own);
  }
}

// --- plays ---

void CoreAudioSource::Play(float delay, const std::string& clipPath, const std::string& mixerOverride,
                           const std::string& mixerGroupOverride, float volume, OnFinishCallback onFinish) {
  StartCoroutine(PlayRoutine(delay, clipPath, mixerOverride, mixerGroupOverride, volume, std::move(onFinish),
                             Engine::Vector3::zero(), true));
}

// The empty texts select the emitter's own clip and mixer; false marks the position as not local.
void CoreAudioSource::PlayAtPosition(const Engine::Vector3& position, float delay) {
  StartCoroutine(PlayRoutine(delay, "", "", "", 1, {}, position, false));
}

// The texts are taken by value because the routine can outlive the strings its caller passed by
// reference.
Engine::Routine CoreAudioSource::PlayRoutine(float delay, std::string clipPath, std::string mixerOverride,
                                             std::string mixerGroupOverride, float volume, OnFinishCallback onFinish,
                                             Engine::Vector3 position, bool useLocalPosition) {
  co_yield Initialize();
  const float now = Engine::Time::time();
  // With an interval of 0.01, a play at 5.000 s lets one at 5.005 s be dropped. The initial -1
  // means nothing has played yet, so the first play passes.
  if (_lastPlayedTime > 0 && now - _lastPlayedTime < minTimeBetweenPlays) co_return;
  AudioSourceClone* chosen = DetermineSource();
  if (!chosen) co_return;
  // Recorded only once a clone is found, so a play refused by DontPlay doesn't restart the
  // interval.
  _lastPlayedTime = now;
  // Shared ownership keeps the clone alive while Prepare waits for the mixer.
  std::shared_ptr<AudioSourceClone> clone = chosen->self_.lock();
  StartCoroutine(Prepare(std::move(clone), delay, std::move(clipPath), std::move(mixerOverride),
                         std::move(mixerGroupOverride), volume, std::move(onFinish), position, useLocalPosition));
}

Engine::Routine CoreAudioSource::Prepare(std::shared_ptr<AudioSourceClone> clone, float delay, std::string clipPath,
                                         std::string mixerOverride, std::string mixerGroupOverride, float volume,
                                         OnFinishCallback onFinish, Engine::Vector3 position, bool useLocalPosition) {
  // The path is read before the wait and before the listeners run, so a listener that changes the
  // emitter's path affects the next play, not this one.
  const std::string path = clipPath.empty() ? bundledAssetsAudioClipPath : clipPath;
  const std::string mixerName = mixerOverride.empty() ? audioMixerName : mixerOverride;
  const std::string groupName = mixerGroupOverride.empty() ? outputAudioMixerGroupName : mixerGroupOverride;
  float pitch = _pitchMin;
  if (_pitchMax != _pitchMin) pitch = Engine::Random::Range(_pitchMin, _pitchMax);
  // At pitch zero the clip would never advance, so a small positive pitch replaces it.
  if (pitch == 0) pitch = 0.01f;
  Engine::Ref<Engine::AudioMixer> mixer;
  Engine::Ref<Engine::AudioMixerGroup> group;
  {
    // This look-up is yielded as part of the routine itself, not started on the shared runner as
    // in Initialize, which is why its callbacks write straight to locals here.
    Engine::Routine step1 = CoreAudioManager::GetMixer(mixerName, groupName, gameObject(), [&mixer](Engine::AudioMixer* m) { mixer = m; },
                                      [&group](Engine::AudioMixerGroup* g) { group = g; });
    co_yield std::move(step1);
  }
  // Without any group the play ends here: the listeners aren't called, though the clone and the
  // play time have already been taken.
  if (!mixer && !group) co_return;
  if (mixer && !group) group = mixer->outputAudioMixerGroup;
  if (!group) co_return;
  clone->SetMixer(group.get());
  clone->PrepareToPlay(delay, path, volume, pitch, std::move(onFinish), position, useLocalPosition, _playAsOneShot,
                       clipIsStreaming, overrideMusic, overrideMusic ? this : nullptr);
  CallOnPlayEvents();
}

// Adding a handler can reallocate the vector, which would invalidate iterators and references,
// hence the index and the copied handler. The size is read at each step, so a handler added during
// the pass runs in the same pass.
void CoreAudioSource::CallOnPlayEvents() {
  for (size_t i = 0; i < _onPlayHandlers.size(); ++i) {
    const OnPlay handler = _onPlayHandlers[i];  // a handler may add another
    if (handler) handler(this);
  }
}

void CoreAudioSource::MUpdate() {
  ManagedBehaviour::MUpdate();
  // Sources builds the pool at the first update even if nothing has been played, which can happen
  // while Initialize is still waiting.
  for (size_t i = 0; i < Sources().size(); ++i) _sources[i]->InternalUpdate();
}

// --- control ---

void CoreAudioSource::Stop() {
  // Stopping the routines first keeps a play that is still waiting for its mixer from starting
  // after the stop.
  StopAllCoroutines();
  for (const auto& clone : Sources()) clone->Stop();
}
void CoreAudioSource::Pause() {
  for (const auto& clone : Sources()) clone->Pause();
}
void CoreAudioSource::Resume() {
  for (const auto& clone : Sources()) clone->Resume();
}
void CoreAudioSource::Mute(bool mute) {
  for (const auto& clone : Sources()) clone->Mute(mute);
}
bool CoreAudioSource::IsPlaying() {
  const auto& pool = Sources();
  return std::any_of(pool.begin(), pool.end(), [](const auto& c) { return c->IsPlaying(); });
}
bool CoreAudioSource::IsPaused() {
  const auto& pool = Sources();
  return std::any_of(pool.begin(), pool.end(), [](const auto& c) { return c->IsPaused(); });
}

// True as soon as one source on or under this object loops, whether template or clone.
bool CoreAudioSource::Loop() const {
  for (Engine::AudioSource* s : gameObject()->GetComponentsInChildren<Engine::AudioSource>(true))
    if (s->loop) return true;
  return false;
}
// Writes to the template and the existing clones alike; clones built later copy the flag from the
// template.
void CoreAudioSource::SetLoop(bool loop) {
  for (Engine::AudioSource* s : gameObject()->GetComponentsInChildren<Engine::AudioSource>(true)) s->loop = loop;
}

Engine::AudioMixerGroup* CoreAudioSource::Mixer() {
  Engine::AudioSource* t = AudioSourceTemplate();
  return t ? t->outputAudioMixerGroup.get() : nullptr;
}
// Like the time and volume setters below, this reaches the one source AudioSourceTemplate finds,
// not the whole pool. Set before the pool is built, the value is copied into each clone.
void CoreAudioSource::SetMixer(Engine::AudioMixerGroup* group) {
  if (Engine::AudioSource* t = AudioSourceTemplate()) t->outputAudioMixerGroup = group;
}
float CoreAudioSource::Time() {
  Engine::AudioSource* t = AudioSourceTemplate();
  return t ? t->time() : 0;
}
void CoreAudioSource::SetTime(float seconds) {
  if (Engine::AudioSource* t = AudioSourceTemplate()) t->SetTime(seconds);
}
float CoreAudioSource::Volume() {
  Engine::AudioSource* t = AudioSourceTemplate();
  return t ? t->volume : 0;
}
void CoreAudioSource::SetVolume(float volume) {
  if (Engine::AudioSource* t = AudioSourceTemplate()) t->volume = volume;
}

Engine::MemberTable CoreAudioSource::MakeMemberTable() {
  // The names are plain text, so renaming a member doesn't change the name it is listed under.
  return Engine::MemberTableBuilder<CoreAudioSource>("CoreAudioSource")
      .Field("preloadAudioClip", &CoreAudioSource::preloadAudioClip)
      .Field("overrideMusic", &CoreAudioSource::overrideMusic)
      .Field("audioMixerName", &CoreAudioSource::audioMixerName)
      .Field("outputAudioMixerGroupName", &CoreAudioSource::outputAudioMixerGroupName)
      .Field("bundledAssetsAudioClipPath", &CoreAudioSource::bundledAssetsAudioClipPath)
      .Field("clipIsStreaming", &CoreAudioSource::clipIsStreaming)
      .Field("minTimeBetweenPlays", &CoreAudioSource::minTimeBetweenPlays)
      .Field("_playAsOneShot", &CoreAudioSource::_playAsOneShot)
      .Field("_simultaneousSoundsLimit", &CoreAudioSource::_simultaneousSoundsLimit)
      .Field("_pitchMin", &CoreAudioSource::_pitchMin)
      .Field("_pitchMax", &CoreAudioSource::_pitchMax)
      .Build();
}
KVRT_BUNDLE_COMPONENT(CoreAudioSource);
