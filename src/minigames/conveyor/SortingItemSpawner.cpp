/*
 * Runs a repeating timer that takes items from the game manager's pools and signals each spawn
 * with animation, light and sound. Enabling restarts the timer and disabling puts the light out,
 * so switching the component on and off is the whole control. Update calls Spawn, which can also
 * be called directly without touching the timer.
 */
#include "minigames/conveyor/SortingItemSpawner.h"

#include "engine/Animation.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "minigames/conveyor/SortingAudio.h"
#include "minigames/conveyor/SortingGameManager.h"
#include "minigames/framework/SceneObjectPoolManager.h"

namespace MiniGames::Sorting {

Engine::MemberTable SortingItemSpawner::MakeMemberTable() {
  using S = SortingItemSpawner;
  return Engine::MemberTableBuilder<S>("MiniGames.Sorting.SortingItemSpawner")
      .Field("anim", &S::anim)
      .Field("lightRenderer", &S::lightRenderer)
      .Field("badItemChance", &S::badItemChance)
      .Field("items", &S::items)
      .Field("badItems", &S::badItems)
      .Field("spawnInterval", &S::spawnInterval)
      .Field("spawnItemParent", &S::spawnItemParent)
      .Build();
}
KVRT_BUNDLE_COMPONENT(SortingItemSpawner);

void SortingItemSpawner::SetLight(int framerate) {
  Engine::Renderer* light = lightRenderer.get();
  if (Engine::Material* material = light ? light->material() : nullptr) material->SetInt(kLightFramerate, framerate);
}

void SortingItemSpawner::Start() { SetLight(0); }

void SortingItemSpawner::OnEnable() { _timer = 0; }

void SortingItemSpawner::OnDisable() { SetLight(0); }

void SortingItemSpawner::Update() {
  _timer += Engine::Time::deltaTime();
  // With an interval of 1, a timer at 0.9 and a frame of 0.25 s give 1.15: one spawn, and 0.15
  // stays for the next. A Spawn that returns null still uses up its interval.
  if (_timer < spawnInterval) return;
  Spawn();
  _timer -= spawnInterval;
}

Engine::GameObject* SortingItemSpawner::Spawn() {
  const float roll = Engine::Random::value();
  // A roll equal to the chance counts as bad. If the chosen list is empty nothing spawns; the
  // other list is not tried.
  const std::vector<Engine::Ref<Engine::GameObject>>& list = roll <= badItemChance ? badItems : items;
  if (list.empty()) return nullptr;
  // The upper bound is exclusive, so three entries give indices 0 to 2.
  Engine::GameObject* chosen = list[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))].get();
  SortingGameManager* game = SortingGameManager::instance();
  SceneObjectPoolManager* pools = game ? game->poolManager.get() : nullptr;
  if (!chosen || !pools) return nullptr;
  // The pool is looked up by the template's object name, so the two must match. The item appears
  // at the spawner's position but with the template's rotation.
  Engine::GameObject* item = pools->Spawn(chosen->name(), transform()->position(), chosen->transform()->rotation());
  if (!item) return nullptr;
  if (Engine::Transform* parent = spawnItemParent.get()) item->transform()->SetParent(parent, true);
  if (Engine::Animation* animation = anim.get()) animation->Play();
  // Reached only after a successful spawn, so a failed one gives no animation, light or sound.
  SetLight(4);
  SortingAudio::PlayItemSpawned();
  return item;
}

}  // namespace MiniGames::Sorting
