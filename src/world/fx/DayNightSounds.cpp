// The day/night ambient sources and scene music.
#include <string>

#include "core/audio/CoreAudioSource.h"
#include "core/audio/CoreSceneMusic.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "core/CoreSceneBehaviourExtensions.h"
#include "world/fx/DayNightAudioSource.h"
#include "world/fx/DayNightSceneMusic.h"

using Engine::Ref;

Engine::MemberTable DayNightAudioSource::MakeMemberTable() {
  using A = DayNightAudioSource;
  return Engine::MemberTableBuilder<A>("DayNightAudioSource")
      .Field("audioSource", &A::audioSource)
      .Field("playDuring", &A::playDuring)
      .Field("_fadeInCurve", &A::_fadeInCurve)
      .Field("_fadeOutCurve", &A::_fadeOutCurve)
      .Build();
}
KVRT_BUNDLE_COMPONENT(DayNightAudioSource);

Engine::MemberTable DayNightSceneMusic::MakeMemberTable() {
  using M = DayNightSceneMusic;
  return Engine::MemberTableBuilder<M>("DayNightSceneMusic")
      .Field("daytimeMixerName", &M::daytimeMixerName)
      .Field("daytimeMixerGroupName", &M::daytimeMixerGroupName)
      .Field("daytimeAudioClipPath", &M::daytimeAudioClipPath)
      .Field("nighttimeMixerName", &M::nighttimeMixerName)
      .Field("nighttimeMixerGroupName", &M::nighttimeMixerGroupName)
      .Field("nighttimeAudioClipPath", &M::nighttimeAudioClipPath)
      .Field("_dayNightFadeOutCurve", &M::_dayNightFadeOutCurve)
      .Build();
}
KVRT_BUNDLE_COMPONENT(DayNightSceneMusic);

// ---- ambient source

DayNightAudioSource::DayNightAudioSource(const DayNightAudioSource& other)
    : ManagedBehaviour(other),
      audioSource(other.audioSource),
      playDuring(other.playDuring),
      _fadeInCurve(other._fadeInCurve),
      _fadeOutCurve(other._fadeOutCurve) {}

DayNightAudioSource::~DayNightAudioSource() = default;

// How far the blend has moved away from the current phase's own end, where day is 0 and night is
// 1. Blend 0.25 gives 0.25 by day and 0.75 by night. Both the ambient sources and the scene music
// read their curves at this value.
float DayNightAudioSource::PhaseProgress(float blend) { return DayNightCycleManager::IsDaytime() ? blend : 1 - blend; }

void DayNightAudioSource::MStart() {
  ManagedBehaviour::MStart();
  // A source set in the data wins; otherwise the one on the same object is used. If there is none
  // either, FirstVolume ends at once and ApplyBlend does nothing.
  if (!audioSource) audioSource = gameObject()->GetComponent<CoreAudioSource>();
  CoreMessageManager::AddListener(this, &DayNightAudioSource::OnCycleUpdate);
  registered_ = true;
  StartCoroutine(FirstVolume(Ref<DayNightAudioSource>(this)));
}

// Waits until the source is playing, then sets its volume from the current blend, so a source does
// not depend on a cycle message for its first level. Cycle messages can already set the volume
// during the wait, since the listener is added first.
Engine::Routine DayNightAudioSource::FirstVolume(Ref<DayNightAudioSource> self) {
  if (!self || !self->audioSource) co_return;
  while (self && self->audioSource && !self->audioSource->IsPlaying()) co_yield nullptr;
  // The loop also ends when this object or its source is destroyed. The first case stops here; the
  // second is caught by the null test in ApplyBlend.
  if (!self) co_return;
  self->ApplyBlend(DayNightCycleManager::GetDayNightBlendAmount());
  if (CoreAudioSource* source = self->audioSource.get())
    Dbg::Log("#DayNightFX# " + self->gameObject()->name() + " ambient volume " + std::to_string(source->Volume()));
}

void DayNightAudioSource::OnCycleUpdate(DayNightCycleUpdateMessage& message) { ApplyBlend(message.DayNightBlend); }

void DayNightAudioSource::ApplyBlend(float blend) {
  CoreAudioSource* source = audioSource.get();
  if (!source) return;
  const float x = PhaseProgress(blend);
  // A source whose phase is running now is on its way out, so it follows the fade-out curve; one
  // that belongs to the other phase is on its way in. A night source by day at blend 0.25 reads
  // _fadeInCurve at 0.25.
  const Engine::AnimationCurve& curve = DayNightCycleManager::CurrentCycle() == playDuring ? _fadeOutCurve : _fadeInCurve;
  source->SetVolume(curve.Evaluate(x));
}

void DayNightAudioSource::MOnDestroy() {
  ManagedBehaviour::MOnDestroy();
  // The flag keeps an object whose MStart never ran from removing a listener it never added.
  if (registered_) CoreMessageManager::RemoveListener(this, &DayNightAudioSource::OnCycleUpdate);
  registered_ = false;
}

// ---- scene music

DayNightSceneMusic::DayNightSceneMusic(const DayNightSceneMusic& other)
    : ManagedBehaviour(other),
      daytimeMixerName(other.daytimeMixerName),
      daytimeMixerGroupName(other.daytimeMixerGroupName),
      daytimeAudioClipPath(other.daytimeAudioClipPath),
      nighttimeMixerName(other.nighttimeMixerName),
      nighttimeMixerGroupName(other.nighttimeMixerGroupName),
      nighttimeAudioClipPath(other.nighttimeAudioClipPath),
      _dayNightFadeOutCurve(other._dayNightFadeOutCurve) {}

DayNightSceneMusic::~DayNightSceneMusic() = default;

// The braces fill MusicPath by position: clip, mixer, mixer group. Keep that order if the struct
// changes, since all three are strings and a swap would still compile. Any phase other than Night
// gets the day track.
DayNightSceneMusic::MusicPath DayNightSceneMusic::GetMusicPathForDayNightCycle(DayNightCycle phase) const {
  if (phase == DayNightCycle::Night) return {nighttimeAudioClipPath, nighttimeMixerName, nighttimeMixerGroupName};
  return {daytimeAudioClipPath, daytimeMixerName, daytimeMixerGroupName};
}

void DayNightSceneMusic::SetDayNightMusic(DayNightCycle phase, bool) {
  const MusicPath path = GetMusicPathForDayNightCycle(phase);
  // Stops the running track before the override names the new one.
  CoreSceneMusic::Stop();
  CoreSceneMusic::OverrideSceneMusic(path.clipPath, path.mixerName, path.mixerGroupName);
  Dbg::Log(std::string("#DayNightFX# ") + (phase == DayNightCycle::Night ? "night" : "day") + " track " + path.clipPath +
           " started");
}

void DayNightSceneMusic::MStart() {
  ManagedBehaviour::MStart();
  CoreMessageManager::AddListener(this, &DayNightSceneMusic::OnChanged);
  CoreMessageManager::AddListener(this, &DayNightSceneMusic::OnCycleUpdate);
  registered_ = true;
  // Entering by day starts no track here, so the scene's own music goes on until the first phase
  // change.
  if (!DayNightCycleManager::IsDaytime()) {
    // The callback runs half a second later, when this object may be gone, so it holds a Ref and
    // tests it instead of capturing `this`.
    Ref<DayNightSceneMusic> self(this);
    CoreSceneBehaviourExtensions::DoAfterWait(this, 0.5f, [self] {
      if (self) self->SetDayNightMusic(DayNightCycle::Night, false);
    });
  }
}

// The message carries the phase that picks the track; the second argument is not used.
void DayNightSceneMusic::OnChanged(DayNightChangedMessage& message) { SetDayNightMusic(message.DayOrNight, false); }

// With the default curve, a line from 1 down to 0, blend 0.25 by day gives volume 0.75, and so
// does blend 0.75 by night. The volume is full when the blend sits at the current phase's own end
// and reaches 0 at the opposite end.
void DayNightSceneMusic::OnCycleUpdate(DayNightCycleUpdateMessage& message) {
  CoreSceneMusic::SetVolume(_dayNightFadeOutCurve.Evaluate(DayNightAudioSource::PhaseProgress(message.DayNightBlend)));
}

void DayNightSceneMusic::MOnDestroy() {
  ManagedBehaviour::MOnDestroy();
  // Both listeners are added together in MStart, so one flag covers the pair; clearing it makes a
  // second call harmless.
  if (!registered_) return;
  CoreMessageManager::RemoveListener(this, &DayNightSceneMusic::OnChanged);
  CoreMessageManager::RemoveListener(this, &DayNightSceneMusic::OnCycleUpdate);
  registered_ = false;
}
