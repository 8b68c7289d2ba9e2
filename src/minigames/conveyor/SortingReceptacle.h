#pragma once
// A receptacle of the conveyor-sorting game: the bin of one good kind, or the incinerator (a bad
// `receivingType`). An item entering its trigger, held or lying on a belt, is judged at once: the
// incinerator burns it (a good one is a miss), the bin of its kind takes it as a match, and either
// way the item returns to its pool with the good effect. An item of another kind is left alone
// until it is released inside (`OnItemReleasedInReceptacle`): then it is a miss with the bad
// effect. Effects emit by the name of each particle emitter's object (`EmitEffect`).
#include <cstdint>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Routine.h"
#include "minigames/conveyor/SortingItemType.h"

namespace Engine {
class Animation;
class GameObject;
class ParticleSystem;
}  // namespace Engine

namespace MiniGames::Sorting {

class SortingItem;

class SortingReceptacle : public SceneBehaviour {
  KVRT_TYPE(SortingReceptacle, SceneBehaviour, "MiniGames.Sorting.SortingReceptacle")
  KVRT_MEMBERS(SortingReceptacle)

 public:
  SortingReceptacle() = default;
  SortingReceptacle(const SortingReceptacle& other)
      : SceneBehaviour(other), receivingType(other.receivingType), anim(other.anim), fxGood(other.fxGood),
        fxBad(other.fxBad) {}

  SortingItemType receivingType = SortingItemType::A;
  Engine::Ref<Engine::Animation> anim;
  Engine::Ref<Engine::GameObject> fxGood, fxBad;

  bool isIncinerator() const { return !IsGoodItem(receivingType); }
  void OnItemReleasedInReceptacle(SortingItem* item);
  // The emitters under `fxGood` and `fxBad`, found at the first frame.
  void CacheEffects();
  // Each emitter by its object's name: "Poof" 35, "Highlight" 8..19, "explosion" 5, "Smoke Large"
  // 20 at once; "Chunks" 8 after 0.03 s; "FireBugs" 1 after each of 0.3, 0.4 and 0.8 s.
  void EmitEffect(const std::vector<Engine::Ref<Engine::ParticleSystem>>& emitters);
  const std::vector<Engine::Ref<Engine::ParticleSystem>>& cachedGoodFx() const { return _cachedGoodFx; }
  const std::vector<Engine::Ref<Engine::ParticleSystem>>& cachedBadFx() const { return _cachedBadFx; }

 protected:
  void Start() override;
  void OnTriggerEnter(Engine::Collider* other) override;

 private:
  void PlayAnim();
  Engine::Routine EmitAfter(Engine::Ref<Engine::ParticleSystem> emitter, int32_t count, std::vector<float> delays);

  std::vector<Engine::Ref<Engine::ParticleSystem>> _cachedGoodFx, _cachedBadFx;
};

}  // namespace MiniGames::Sorting
