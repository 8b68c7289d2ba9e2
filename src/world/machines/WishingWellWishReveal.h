#pragma once
// One pet rising out of the wishing well, with its twin when there is one. Set up, it spins four
// turns over 4 s from 5 below its spot; once its actor is built it rises from 3 below over 5 s
// (the local player's), 4 to 6 s (others') or, for a grow-up, sinks from 0 to 5 below over 3 s;
// then it shows its destroy effects, removes the pet and goes 1 s later. Twins stand
// `twinDistance` either side, the twin mirrored. Threads: main thread only.
#include <functional>
#include <memory>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class ActorBase;
class ActorInfo;
class PetInfo;
namespace Engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace Engine

class WishingWellWishReveal : public ManagedBehaviour {
  KVRT_TYPE(WishingWellWishReveal, ManagedBehaviour, "WishingWellWishReveal")
  KVRT_MEMBERS(WishingWellWishReveal)

 public:
  static constexpr const char* kAvatarTemplate = "22087";
  static constexpr const char* kPetTemplate = "30212";
  static constexpr float kSpinSeconds = 4.0f;
  static constexpr float kSpinDegrees = -1440.0f;

  WishingWellWishReveal() = default;
  WishingWellWishReveal(const WishingWellWishReveal& other);

  Engine::Ref<Engine::Transform> petParent;
  Engine::Ref<Engine::GameObject> groupRevealFX, groupDestroyFX, groupIsLocalPlayer;
  Engine::Ref<Engine::ParticleSystem> fxReveal, fxRevealLocalPlayer;
  float twinDistance = 0.45f;

  ActorBase* spawnedPet() const { return spawnedPet_.get(); }
  ActorBase* spawnedTwin() const { return spawnedTwin_.get(); }
  // The seconds of the running rise or sink (0 before it starts).
  float riseSeconds() const { return riseSeconds_; }

  void Setup(std::shared_ptr<ActorInfo> record, bool isLocalPlayer, std::function<void()> onRevealComplete, bool isGrowUp,
             std::shared_ptr<PetInfo> twin);
  // When an actor has been built: the pet (beside its twin when there is one) starts the rise.
  void PlacePet(ActorBase* built, bool hasTwin, bool isGrowUp);
  void PlaceTwin(ActorBase* built);
  void StartAnimation(bool isGrowUp);
  void EndReveal();

  void MUpdate() override;

 private:
  void ToggleParticles(bool on);

  Engine::Ref<ActorBase> spawnedPet_, spawnedTwin_;
  std::function<void()> _onRevealComplete;
  bool _localPlayer = false;
  float riseSeconds_ = 0;
};
