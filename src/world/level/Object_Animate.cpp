/*
 * Runs one endless coroutine, started in `MStart`, that picks, prepares, delays and plays a clip
 * in each round. The component may go away during any wait, so the coroutine is static and reaches
 * it through a checked reference. `plays` and `_playedAnim` record the progress.
 */
#include "world/level/Object_Animate.h"

#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Random.h"
#include "engine/Transform.h"

Engine::MemberTable Object_Animate::ObjectAnimItem::MakeMemberTable() {
  return Engine::MemberTableBuilder<ObjectAnimItem>("Object_Animate+ObjectAnimItem")
      .Field("animClip", &ObjectAnimItem::animClip)
      .Field("startSound", &ObjectAnimItem::startSound)
      .Build();
}

Engine::MemberTable Object_Animate::MakeMemberTable() {
  using C = Object_Animate;
  return Engine::MemberTableBuilder<C>("Object_Animate")
      .Field("objectAnim", &C::objectAnim)
      .Field("animations", &C::animations)
      .Field("animSoundTransform", &C::animSoundTransform)
      .Field("animDelayMin", &C::animDelayMin)
      .Field("animDelayMax", &C::animDelayMax)
      .Build();
}
KVRT_BUNDLE_COMPONENT(Object_Animate);

void Object_Animate::MStart() {
  ManagedBehaviour::MStart();
  StartCoroutine(AnimateRoutine(Engine::Ref<Object_Animate>(this)));
}

Engine::Routine Object_Animate::AnimateRoutine(Engine::Ref<Object_Animate> self) {
  while (self) {
    if (self->animations.empty()) {
      // Without this yield an empty list would spin in the loop and never give the frame back.
      co_yield nullptr;
      continue;
    }
    // A copy, not a reference: it keeps the clip alive and stays valid if `animations` changes
    // during the waits. The pick needs an exclusive upper bound: three entries give indexes 0 to
    // 2.
    const ObjectAnimItem item =
        self->animations[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(self->animations.size())))];
    Engine::Animation* animation = self->objectAnim.get();
    if (!animation || !item.animClip || !animation->GetState(item.animClip->name)) {
      co_yield nullptr;
      continue;
    }
    animation->Rewind(item.animClip->name);
    animation->clip = item.animClip;
    animation->Stop();
    co_yield Engine::WaitForSeconds{Engine::Random::Range(self->animDelayMin, self->animDelayMax)};
    if (!self) co_return;
    // Fetched again because the pointer taken before the delay may be stale by now.
    if (Engine::Animation* a = self->objectAnim.get()) a->Play(item.animClip->name);
    ++self->plays;
    self->_playedAnim = true;
    if (CoreAudioSource* sound = item.startSound.get()) {
      if (const Engine::Transform* at = self->animSoundTransform.get())
        CoreAudioManager::PlaySound(sound, at->position());
      else
        CoreAudioManager::PlaySound(sound);
    }
    // Uses only the coroutine's own copy, so `self` needs no check until the loop condition tests
    // it.
    co_yield Engine::WaitForSeconds{item.animClip->length()};
    co_yield nullptr;
  }
}
