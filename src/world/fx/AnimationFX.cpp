/*
 * Drives effects from two kinds of animation player. RandomAnimation runs an endless coroutine
 * that picks an item, waits, fires its trigger and waits for the resulting state to finish; the
 * picked index stays in animRandomizer, where the "OnPlayFX" event handler reads it to show the
 * matching effect. SyncFXWithAnimation instead compares the clip's position in this frame and the
 * last one, and plays its effect when a listed time lies between them.
 */
#include "world/fx/AnimationFX.h"

#include <cmath>

#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "engine/TypeRegistry.h"
#include "engine/AnimatorController.h"
#include "engine/GameObject.h"
#include "engine/MessageHandlers.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "util/SharedUtils.h"
#include "world/fx/EffectRelays.h"

Engine::MemberTable RandomAnimation::MakeMemberTable() {
  using C = RandomAnimation;
  return Engine::MemberTableBuilder<C>("RandomAnimation")
      .Field("animator", &C::animator)
      .Field("animSoundTransform", &C::animSoundTransform)
      .Field("animDelayMin", &C::animDelayMin)
      .Field("animDelayMax", &C::animDelayMax)
      .Build();
}
KVRT_BUNDLE_COMPONENT(RandomAnimation);
KVRT_REGISTER_TYPE(RandomAnimation);

void RandomAnimation::MStart() { StartCoroutine(Run(this)); }

Engine::Routine RandomAnimation::Run(Engine::Ref<RandomAnimation> self) {
  while (self) {
    // An empty list is polled once a frame, which also keeps the random pick and the index below
    // valid.
    if (self->animations.empty()) {
      co_yield nullptr;
      continue;
    }
    self->animRandomizer = Engine::Random::Range(0, static_cast<int>(self->animations.size()));
    co_yield Engine::WaitForSeconds{SharedUtils::Randomize(self->animDelayMin, self->animDelayMax)};
    // The object can be destroyed during any wait, so self is tested after each one before it is
    // used.
    if (!self) co_return;
    // The list may have become shorter during the delay, so the earlier pick is checked again.
    if (static_cast<size_t>(self->animRandomizer) >= self->animations.size()) continue;
    Engine::Animator* animator = self->animator.get();
    // This reference into the vector is used only before the next yield, since the list could
    // change while the coroutine is suspended.
    const ObjectAnimItem& item = self->animations[static_cast<size_t>(self->animRandomizer)];
    bool matched = false;
    if (animator)
      for (const Engine::AnimatorControllerParameter& p : animator->parameters())
        if (p.name == item.triggerName) {
          matched = true;
          break;
        }
    if (matched) {
      animator->SetTrigger(item.triggerName);
      if (CoreAudioSource* sound = item.startSound.get()) {
        if (Engine::Transform* at = self->animSoundTransform.get()) CoreAudioManager::PlaySoundAtPosition(sound, at->position());
        else CoreAudioManager::PlaySound(sound);
      }
      // Gives the animator a frame to act on the trigger before the length of the current state on
      // layer 0 is read.
      co_yield nullptr;
      if (!self) co_return;
      const Engine::Animator* now = self->animator.get();
      const float length = now ? now->GetCurrentAnimatorStateInfo(0).length : 0;
      co_yield Engine::WaitForSeconds{length};
      if (!self) co_return;
    }
    co_yield nullptr;
  }
}

void RandomAnimation::OnPlayFX() {
  // The index starts at 0 even when the list is empty, so it is checked against the size.
  if (!animator || animRandomizer < 0 || static_cast<size_t>(animRandomizer) >= animations.size()) return;
  Engine::GameObject* fx = animations[static_cast<size_t>(animRandomizer)].fx.get();
  if (!fx) return;
  // The object is activated before its particle systems are played.
  fx->SetActive(true);
  PlayParticleSystemsUnder(fx);
}

namespace {
const bool gPlayFXHandler = [] {
  Engine::MessageHandlers::Register<RandomAnimation>("OnPlayFX",
                                                     [](RandomAnimation& r, const Engine::MessageArgument&) { r.OnPlayFX(); });
  return true;
}();
}  // namespace

void SyncFXWithAnimation::Awake() { animComponent = gameObject()->GetComponent<Engine::Animation>(); }

void SyncFXWithAnimation::Update() {
  Engine::Animation* player = animComponent.get();
  if (!player || !clip) return;
  for (Engine::AnimationState* state : player->states()) {
    if (!state->enabled || state->name != clip->name) continue;
    const float length = state->length();
    // A looping state's time keeps growing, so it is reduced to a position in the clip: 5.5 s in a
    // 2 s clip is 1.5. A zero length gives 0 instead of dividing by it.
    timeInClip = length > 0 ? static_cast<float>(std::fmod(state->time, static_cast<double>(length))) : 0;
    // A smaller position means the clip started over: after 1.9 and then 0.1, the times above 0
    // and up to 0.1 are checked.
    if (timeInClip < previousFrameTime) previousFrameTime = 0;
    for (float t : times) {
      // The lower end is excluded and the upper included, so a time of 0.45 fires in the frame
      // that lands on 0.45 and not again in the next.
      if (!(previousFrameTime < t && t <= timeInClip)) continue;
      // Under a UI root the effect plays only if playInUI is set.
      if (gameObject()->GetComponentInParent<Engine::UIRoot>() && !playInUI) continue;
      if (Engine::GameObject* effect = fx.get()) {
        effect->SetActive(true);
        PlayParticleSystemsUnder(effect);
      }
    }
    previousFrameTime = timeInClip;
  }
}
