#pragma once
// Trigger volumes placed in levels:
// - `ForcedAccessoryVolume`: dresses every avatar entering it (a pet too with `AllowPets`) in a
//   fixed set of accessories. At start each id of `ForcedAccessoryDefIds` with a def gives a
//   clothing record in its first colours and adds its attach point to the affected points (ids
//   without a def are skipped). Entering takes off and keeps every worn accessory on an affected
//   point (every one with `RemoveAllOtherAccessories`) and attaches the forced records (a pet only
//   its Head and Back pieces); leaving clears the affected points and puts the kept ones back.
//   An avatar entering again before it has left (its colliders switched off and on) is already
//   dressed and is left as it is.
//   The HUD's avatar and avatar-switch buttons are off from every entry to the next exit.
// - `LevelHidePlayerNametagCollider`: at start its object goes on "InteractivePhysObject", its
//   collider becomes a trigger and its rigidbody kinematic; an actor whose collider on that layer
//   enters has its name tag forced off, and on leaving (with an actor mesh on it or above it) no
//   longer.
// Threads: main thread only.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class AvatarAccessoryDef;
class ClothingInfo;
enum class ActorMeshAccessoryAttachPoint : int32_t;
namespace Engine {
class Collider;
class GameObject;
class Transform;
}  // namespace Engine

class ForcedAccessoryVolume : public ManagedBehaviour {
  KVRT_TYPE(ForcedAccessoryVolume, ManagedBehaviour, "ForcedAccessoryVolume")
  KVRT_MEMBERS(ForcedAccessoryVolume)

 public:
  ForcedAccessoryVolume() = default;
  ForcedAccessoryVolume(const ForcedAccessoryVolume& other)
      : ManagedBehaviour(other),
        AllowPets(other.AllowPets),
        RemoveAllOtherAccessories(other.RemoveAllOtherAccessories),
        ForcedAccessoryDefIds(other.ForcedAccessoryDefIds) {}
  ~ForcedAccessoryVolume() override;

  bool AllowPets = false;
  bool RemoveAllOtherAccessories = false;
  std::vector<std::string> ForcedAccessoryDefIds;

  const std::vector<std::shared_ptr<ClothingInfo>>& forcedInfos() const { return forcedInfos_; }
  // The records taken off the avatar whose object this is; none when it is not inside.
  const std::vector<std::shared_ptr<ClothingInfo>>* SavedFor(const Engine::GameObject* avatar) const;

  void MStart() override;
  void OnTriggerEnter(Engine::Collider* other) override;
  void OnTriggerExit(Engine::Collider* other) override;

 private:
  static Engine::Transform* AvatarOf(Engine::Collider* other);
  static void SetHudButtons(bool enabled);

  std::vector<std::shared_ptr<AvatarAccessoryDef>> forcedDefs_;
  std::vector<std::shared_ptr<ClothingInfo>> forcedInfos_;
  std::map<const Engine::GameObject*, std::vector<std::shared_ptr<ClothingInfo>>> saved_;
  std::set<ActorMeshAccessoryAttachPoint> affectedPoints_;
};

class LevelHidePlayerNametagCollider : public ManagedBehaviour {
  KVRT_TYPE(LevelHidePlayerNametagCollider, ManagedBehaviour, "LevelHidePlayerNametagCollider")
  KVRT_MEMBERS(LevelHidePlayerNametagCollider)

 public:
  static constexpr const char* layerName = "InteractivePhysObject";
  LevelHidePlayerNametagCollider() = default;
  LevelHidePlayerNametagCollider(const LevelHidePlayerNametagCollider& other) = default;

  void MStart() override;
  void OnTriggerEnter(Engine::Collider* other) override;
  void OnTriggerExit(Engine::Collider* other) override;
};
