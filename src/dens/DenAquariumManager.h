#pragma once
// The den's aquarium holder, set in the scene: the fish path points of three tiers and the list
// of spawned fish. It is the static instance from its awakening until its destruction; nothing
// fills the fish list or walks the points yet.
#include <cstdint>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class GameObject;
}

enum class EFishSize : int32_t { SMALL = 0, MEDIUM = 1, LARGE = 2, MAX_COUNT = 3 };

// One point of a fish path and the size of fish it is for.
struct FishPathPoint {
  KVRT_MEMBERS(FishPathPoint)

 public:
  Engine::Ref<Engine::GameObject> point;
  EFishSize fishSize = EFishSize::SMALL;
};

class DenAquariumManager final : public SceneBehaviour {
  KVRT_TYPE(DenAquariumManager, SceneBehaviour, "DenAquariumManager")
  KVRT_MEMBERS(DenAquariumManager)

 public:
  DenAquariumManager() = default;
  DenAquariumManager(const DenAquariumManager& other) = default;

  static DenAquariumManager* instance() { return instance_.get(); }

  std::vector<FishPathPoint> fishPathPointsTier1, fishPathPointsTier2, fishPathPointsTier3;
  std::vector<Engine::Ref<Engine::GameObject>> spawnedFish;

  void Awake() override;
  void OnDestroy() override;

 private:
  inline static Engine::Ref<DenAquariumManager> instance_;
};
