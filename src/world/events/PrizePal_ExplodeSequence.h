#pragma once
// A prize pal's burst, shown to everyone in the room: a spark runs along a fuse to the pet at
// `speed` of the path per second, the pet bursts, the reward's model rises, spins twice round in
// 2 s and shrinks away in 0.5 s, and the pet is removed; the owner, for whom a close-up goes live
// and whose avatar hides meanwhile, gets the reward's gift popup 1 s later. A reply without a
// reward shows the owner again after the burst and removes the pet without a popup.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "net/replies/avatar/ItemUseMessage.h"

namespace Engine {
class GameObject;
class ParticleSystem;
class Transform;
class UITexture;
class VirtualCamera;
}  // namespace Engine
class ActorBase;
class Actor_Pet_PrizePal;
class CoreAudioSource;

class PrizePal_ExplodeSequence : public ManagedBehaviour {
  KVRT_TYPE(PrizePal_ExplodeSequence, ManagedBehaviour, "PrizePal_ExplodeSequence")
  KVRT_MEMBERS(PrizePal_ExplodeSequence)

 public:
  static constexpr Engine::Vector3 kSparkOffset{0, 0.3f, -2};
  static constexpr Engine::Vector3 kCameraOffset{0, 2, -5};
  static constexpr Engine::Vector3 kRewardOffset{0, 1, 0};
  static constexpr float kSpinDegrees = 720;
  static constexpr float kSpinSeconds = 2;
  static constexpr float kShrinkSeconds = 0.5f;
  static constexpr float kGiftDelaySeconds = 1;

  PrizePal_ExplodeSequence() = default;
  PrizePal_ExplodeSequence(const PrizePal_ExplodeSequence& other);
  ~PrizePal_ExplodeSequence() override;

  Engine::Ref<Engine::VirtualCamera> camera;
  Engine::Ref<Engine::Transform> spark;
  Engine::Ref<Engine::GameObject> groupExplode;
  float t = 0;
  Engine::Vector3 startPoint{};
  float prizeUIScale = 0.1f;
  float speed = 0.3f;
  Engine::Ref<CoreAudioSource> audioFuseLoop;
  Engine::Ref<CoreAudioSource> audioExplode;
  Engine::Ref<CoreAudioSource> audioExplodeNetworkedPlayer;
  Engine::Ref<Engine::UITexture> texture;

  void Setup(Actor_Pet_PrizePal* prizePal, ItemUseMessage& reply);
  void SetCameraLookAt(Engine::Transform* target);
  void ToggleOwnerActor(bool show);
  void Finish();
  void DestroyPetAndGiftAndSequence(Engine::GameObject* reward);

  bool Exploded() const { return exploded_; }
  bool Opening() const { return opening_; }
  Engine::GameObject* Reward() const { return reward_.get(); }
  ActorBase* OwnerActor() const { return owner_.get(); }
  // The prize pal is the local player's avatar or one of the local player's pets.
  bool IsLocal() const;

  void MUpdate() override;
  void MOnDestroy() override;

 private:
  void StartSequence();
  void Burst();
  void SpawnReward();
  void OnRewardReady();
  Engine::Transform* PetMesh() const;

  Engine::Ref<Actor_Pet_PrizePal> prizePal_;
  bool exploded_ = false;
  std::shared_ptr<ItemUseMessage::PrizePalItemUseData> itemData_;
  Engine::Ref<ActorBase> owner_;
  int32_t petInvId_ = 0;
  std::vector<Engine::Ref<Engine::ParticleSystem>> ownerEffects_;
  bool ownerEffectsFound_ = false;
  bool opening_ = false;
  Engine::Ref<Engine::GameObject> reward_;
};
