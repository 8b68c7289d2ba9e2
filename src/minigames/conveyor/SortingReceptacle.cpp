/*
 * Judges items on two paths, reports the result to the game manager and returns the item to its
 * pool. Entering the trigger settles everything the receptacle accepts; a release, passed on by
 * the item, settles the wrong kinds that entry let through. Both paths play the animation and emit
 * from particle lists cached in Start, with delayed bursts running as coroutines on the
 * receptacle, so they do not depend on the despawned item.
 */
#include "minigames/conveyor/SortingReceptacle.h"

#include <string_view>
#include <utility>

#include "engine/Animation.h"
#include "engine/BundleTypes.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Rigidbody.h"
#include "engine/Transform.h"
#include "minigames/conveyor/SortingAudio.h"
#include "minigames/conveyor/SortingGameManager.h"
#include "minigames/conveyor/SortingItem.h"
#include "minigames/framework/SceneObjectPoolManager.h"

namespace MiniGames::Sorting {

namespace {

// Without a game manager or pool manager the item simply stays in the scene.
void ReceptacleDespawn(SortingItem* item) {
  SortingGameManager* game = SortingGameManager::instance();
  if (SceneObjectPoolManager* pools = game ? game->poolManager.get() : nullptr) pools->Despawn(item->gameObject());
}

std::vector<Engine::Ref<Engine::ParticleSystem>> ReceptacleEmitters(Engine::GameObject* root) {
  std::vector<Engine::Ref<Engine::ParticleSystem>> found;
  // A missing effect root gives an empty list, which makes EmitEffect do nothing.
  if (!root) return found;
  for (Engine::ParticleSystem* system : root->GetComponentsInChildren<Engine::ParticleSystem>(true))
    found.emplace_back(system);
  return found;
}

}  // namespace

Engine::MemberTable SortingReceptacle::MakeMemberTable() {
  using R = SortingReceptacle;
  return Engine::MemberTableBuilder<R>("MiniGames.Sorting.SortingReceptacle")
      .Field("receivingType", &R::receivingType)
      .Field("anim", &R::anim)
      .Field("fxGood", &R::fxGood)
      .Field("fxBad", &R::fxBad)
      .Build();
}
KVRT_BUNDLE_COMPONENT(SortingReceptacle);

void SortingReceptacle::Start() { CacheEffects(); }

// Searching once avoids walking the children for each judged item; if the effect objects are
// changed later, this has to be called again.
void SortingReceptacle::CacheEffects() {
  _cachedGoodFx = ReceptacleEmitters(fxGood.get());
  _cachedBadFx = ReceptacleEmitters(fxBad.get());
}

void SortingReceptacle::PlayAnim() {
  if (Engine::Animation* animation = anim.get()) animation->Play();
}

void SortingReceptacle::OnTriggerEnter(Engine::Collider* other) {
  Engine::Rigidbody* body = other ? other->attachedRigidbody() : nullptr;
  SortingItem* item = body ? body->gameObject()->GetComponent<SortingItem>() : nullptr;
  // An item already returned to its pool is inactive, so a second trigger event for it cannot
  // score twice.
  if (!item || !item->gameObject()->activeInHierarchy()) return;
  SortingGameManager* game = SortingGameManager::instance();
  if (isIncinerator()) {
    SortingAudio::PlayItemIncinerated();
    // A burned good item counts as a miss but still gets the good effect below, as every burned
    // item does.
    if (IsGoodItem(item->sortingType) && game) game->OnSortingMismatch(item->transform()->position());
  } else {
    // A held item may cross a wrong bin on its way without penalty.
    if (item->sortingType != receivingType) return;
    if (game) game->OnSortingMatch(item->transform()->position());
  }
  PlayAnim();
  EmitEffect(_cachedGoodFx);
  // Despawning comes last because the calls above still read the item's kind and position.
  ReceptacleDespawn(item);
}

void SortingReceptacle::OnItemReleasedInReceptacle(SortingItem* item) {
  // The bin's own kind was already handled on entry, so its release must not count as a miss.
  if (!item || item->sortingType == receivingType) return;
  PlayAnim();
  // Without a game manager the animation plays, but the item stays and no bad effect is emitted.
  if (SortingGameManager* game = SortingGameManager::instance()) {
    game->OnSortingMismatch(item->transform()->position());
    ReceptacleDespawn(item);
    EmitEffect(_cachedBadFx);
  }
}

void SortingReceptacle::EmitEffect(const std::vector<Engine::Ref<Engine::ParticleSystem>>& emitters) {
  for (const Engine::Ref<Engine::ParticleSystem>& handle : emitters) {
    Engine::ParticleSystem* emitter = handle.get();
    if (!emitter) continue;
    // The object names are the keys here: renaming an emitter in the scene silences it, as an
    // unlisted name emits nothing.
    const std::string_view name = emitter->gameObject()->name();
    if (name == "Poof")
      emitter->Emit(35);
    else if (name == "Highlight")
      emitter->Emit(Engine::Random::Range(8, 20));
    else if (name == "explosion")
      emitter->Emit(5);
    else if (name == "Smoke Large")
      emitter->Emit(20);
    else if (name == "Chunks")
      StartCoroutine(EmitAfter(handle, 8, {0.03f}));
    else if (name == "FireBugs")
      StartCoroutine(EmitAfter(handle, 1, {0.3f, 0.1f, 0.4f}));
  }
}

// Each delay counts from the previous emission.
Engine::Routine SortingReceptacle::EmitAfter(Engine::Ref<Engine::ParticleSystem> emitter, int32_t count,
                                             std::vector<float> delays) {
  // The parameters are taken by value because the coroutine outlives the call that started it, and
  // a reference to the caller's temporary list would dangle after the first wait. The emitter is
  // looked up again after each wait, since it may be gone by then.
  for (const float delay : delays) {
    co_yield Engine::WaitForSeconds{delay};
    if (Engine::ParticleSystem* system = emitter.get()) system->Emit(count);
  }
}

}  // namespace MiniGames::Sorting
