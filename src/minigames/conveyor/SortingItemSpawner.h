#pragma once
// Drops items on one belt: while enabled it spawns once every `spawnInterval` seconds (the first
// one interval after it is switched on, at most one a frame, the remainder carried over), a bad
// item with chance `badItemChance`, else a good one, each template picked uniformly and taken
// from the pool of its name under `spawnItemParent`. Its signal light blinks ("_UVAnimateFramerate"
// 4) from the first spawn until it is switched off (0).
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"

namespace Engine {
class Animation;
class GameObject;
class Material;
class Renderer;
class Transform;
}  // namespace Engine

namespace MiniGames::Sorting {

class SortingItemSpawner : public SceneBehaviour {
  KVRT_TYPE(SortingItemSpawner, SceneBehaviour, "MiniGames.Sorting.SortingItemSpawner")
  KVRT_MEMBERS(SortingItemSpawner)

 public:
  static constexpr const char* kLightFramerate = "_UVAnimateFramerate";

  SortingItemSpawner() = default;
  SortingItemSpawner(const SortingItemSpawner& other)
      : SceneBehaviour(other), anim(other.anim), lightRenderer(other.lightRenderer), badItemChance(other.badItemChance),
        items(other.items), badItems(other.badItems), spawnInterval(other.spawnInterval),
        spawnItemParent(other.spawnItemParent) {}

  Engine::Ref<Engine::Animation> anim;
  // The renderer whose material is the signal light.
  Engine::Ref<Engine::Renderer> lightRenderer;
  float badItemChance = 0.25f;
  std::vector<Engine::Ref<Engine::GameObject>> items;
  std::vector<Engine::Ref<Engine::GameObject>> badItems;
  float spawnInterval = 1;
  Engine::Ref<Engine::Transform> spawnItemParent;

  float timer() const { return _timer; }
  // One item from the pools, as a spawn of this spawner; none when the lists or pools fail.
  Engine::GameObject* Spawn();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void SetLight(int framerate);
  float _timer = 0;
};

}  // namespace MiniGames::Sorting
