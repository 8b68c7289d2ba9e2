#pragma once
// Where the wishing well's pets rise: at start up to 75 spots drawn in the box of `volume`, none
// closer than 0.45 to another, each turned a quarter left or right at random, kept under a holder
// "WISH LOCATIONS" on the volume. Other players' pets rise at once on the first free spot (a
// random one when all are taken), the local player's 1 s later on its own spot. A grow-up first
// empties the active pet slot that holds the pet, then sinks the pet at the local spot.
// Threads: main thread only.
#include <memory>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class ActorInfo;
class PetInfo;
class WishingWellWishReveal;
namespace Engine {
class BoxCollider;
class GameObject;
class Transform;
}  // namespace Engine

class WishingWellStage : public ManagedBehaviour {
  KVRT_TYPE(WishingWellStage, ManagedBehaviour, "WishingWellStage")
  KVRT_MEMBERS(WishingWellStage)

 public:
  static constexpr int kSpotAttempts = 75;
  static constexpr float kMinSpotDistance = 0.45f;

  WishingWellStage() = default;
  WishingWellStage(const WishingWellStage& other);

  std::vector<Engine::Ref<Engine::Transform>> spawnLocations;
  Engine::Ref<Engine::Transform> spawnLocationLocalPlayer;
  // A template (bundle prefab) carrying a wish reveal.
  Engine::Ref<Engine::GameObject> wishRevealTemplate;
  Engine::Ref<Engine::BoxCollider> volume;

  // The first spot without children; a random spot when every one is taken (none without spots).
  Engine::Transform* AvailableSpawnLocation() const;
  void AddWishToQueue(std::shared_ptr<ActorInfo> record, bool isLocalPlayer, std::shared_ptr<PetInfo> twin);
  void SetupLocalPlayerAvatarGrow(std::shared_ptr<PetInfo> pet);
  void GenerateSpawnLocations();

  void MStart() override;

 private:
  WishingWellWishReveal* SpawnReveal(Engine::Transform* at);
};
