/*
 * Carries out audio events, loads clips into their records and writes driven values to mixers. An
 * event starts one coroutine for each snapshot action and then plays its clips at once on the
 * shared source, so the sounds don't wait for the snapshots. Work that spans frames runs on the
 * GCR instance and is skipped when there is none.
 */
#include "core/audio/CoreAudioEvent.h"

#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/routines/GCR.h"
#include "engine/Audio.h"
#include "engine/AudioMixer.h"
#include "engine/GameObject.h"

namespace {

// Takes the strings by value because the coroutine outlives the loop that starts it. The callback
// writes to a local of this frame, which stays alive while the routine is suspended on the lookup.
Engine::Routine TransitionWhenResolved(std::string mixer, std::string snapshot, Engine::GameObject* parent,
                                       float seconds) {
  Engine::Ref<Engine::AudioMixerSnapshot> found;
  {
    Engine::Routine step1 = CoreAudioManager::ResolveMixerSnapshot(std::move(mixer), std::move(snapshot), parent,
                                                  [&found](Engine::AudioMixerSnapshot* s) { found = s; });
    co_yield std::move(step1);
  }
  if (found) found->TransitionTo(seconds);
}

}  // namespace

void CoreAudioEvent::Execute(Engine::GameObject* parent) const {
  for (const auto& action : mixerSnapshots) {
    if (!action) continue;
    Engine::AudioMixerSnapshot* reference = action->snapshot.get();
    // Without a referenced mixer the name is empty; GetMixer then reports null and no transition
    // happens.
    const std::string mixer = reference && reference->audioMixer ? reference->audioMixer->name() : "";
    if (GCR* runner = GCR::instance())
      runner->StartCoroutine(TransitionWhenResolved(mixer, action->snapshotName, parent, action->transitionTime));
  }
  CoreAudioSource* shared = CoreAudioManager::DefaultAudioSource();
  if (!shared) return;
  for (const auto& action : soundsToPlay) {
    if (!action || action->audioClipBundledAssetPath.empty()) continue;
    // An action without a group name also gives up its own mixer name and uses the shared
    // source's.
    const bool ownGroup = action->outputAudioMixerGroupName.empty();
    shared->Play(0, action->audioClipBundledAssetPath, ownGroup ? shared->audioMixerName : action->audioMixerName,
                 ownGroup ? "" : action->outputAudioMixerGroupName, 1, {});
  }
}

namespace {

Engine::Routine LoadClipInto(std::weak_ptr<CoreAudioClip> target, std::string path, Engine::GameObject* parent) {
  Engine::Ref<Engine::AudioClip> loaded;
  {
    Engine::Routine step2 = CoreAudioManager::LoadAsset(std::move(path), Engine::AudioClip::StaticType(), parent, false, false,
                                       [&loaded](Engine::Object* o) { loaded = dynamic_cast<Engine::AudioClip*>(o); });
    co_yield std::move(step2);
  }
  // The weak pointer is locked only after the load, so a record destroyed meanwhile is left alone.
  if (const auto record = target.lock()) record->audioClip = loaded;
}

}  // namespace

void CoreAudioClip::LoadData(Engine::GameObject* parent) {
  if (bundledAssetsAudioClipPath.empty() || audioClip) return;
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(LoadClipInto(weak_from_this(), bundledAssetsAudioClipPath, parent));
}

void DrivenAudioParameter::UpdateValue(float t) {
  Engine::AudioMixerGroup* group = targetMixerGroup.get();
  if (!group || !group->audioMixer) return;
  // With a range of -80..0, a curve result of 0.5 sets -40.
  group->audioMixer->SetFloat(audioPropertyThatWillBeDriven,
                              minForAudioProperty + adjustmentCurve.Evaluate(t) * (maxForAudioProperty - minForAudioProperty));
}
