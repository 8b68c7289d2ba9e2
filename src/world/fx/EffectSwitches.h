#pragma once
// Switches of effect objects: the collision module off on low-quality devices
// (`FXLowQualityDisableCollision`), a constraint to the nearest game node above
// (`FX_ConstrainToGameNode`), an effect that plays while its actor moves
// (`FX_EnableByAvatarAnimState`) and effects that play while a solid collider is inside the
// object's trigger (`FX_EnableByCollision`).
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"

namespace Engine {
class Animator;
class Collider;
class ParticleSystem;
class Transform;
}

// The device quality test of the effect components: global settings exist and their quality is
// Low or lower.
bool EffectLowQualityDevice();

class FXLowQualityDisableCollision : public ManagedBehaviour {
  KVRT_TYPE(FXLowQualityDisableCollision, ManagedBehaviour, "FXLowQualityDisableCollision")
  KVRT_MEMBERS(FXLowQualityDisableCollision)

 public:
  FXLowQualityDisableCollision() = default;
  FXLowQualityDisableCollision(const FXLowQualityDisableCollision& other) = default;

  Engine::Ref<Engine::ParticleSystem> fx;

  void MStart() override;
};

class FX_ConstrainToGameNode : public ManagedBehaviour {
  KVRT_TYPE(FX_ConstrainToGameNode, ManagedBehaviour, "FX_ConstrainToGameNode")

 public:
  FX_ConstrainToGameNode() = default;
  FX_ConstrainToGameNode(const FX_ConstrainToGameNode& other) = default;

  // The object itself or its nearest ancestor named "GameNode" (any case), else "Game_Node".
  Engine::Transform* FindGameNode() const;
  void MStart() override;
};

class FX_EnableByAvatarAnimState : public ManagedBehaviour {
  KVRT_TYPE(FX_EnableByAvatarAnimState, ManagedBehaviour, "FX_EnableByAvatarAnimState")
  KVRT_MEMBERS(FX_EnableByAvatarAnimState)

 public:
  FX_EnableByAvatarAnimState() = default;
  FX_EnableByAvatarAnimState(const FX_EnableByAvatarAnimState& other) = default;

  float moveSpeedEnable = 0.5f;
  bool scaleEmission = false;
  float emissionMin = 0, emissionMax = 0;
  float timeToMaxEmission = 1;
  Engine::Ref<Engine::Animator> attachedAnimator;
  Engine::Ref<Engine::ParticleSystem> fx;
  bool isPlaying = false;
  float emissionIncreaseRate = 0, currentEmissionScale = 0;

  void MOnEnable() override;
  void MUpdate() override;
};

class FX_EnableByCollision : public ManagedBehaviour {
  KVRT_TYPE(FX_EnableByCollision, ManagedBehaviour, "FX_EnableByCollision")
  KVRT_MEMBERS(FX_EnableByCollision)

 public:
  FX_EnableByCollision() = default;
  FX_EnableByCollision(const FX_EnableByCollision& other) = default;

  std::vector<Engine::Ref<Engine::ParticleSystem>> FXToEnable;
  Engine::Ref<Engine::Collider> collidedObj;

  void MOnEnable() override;
  void OnTriggerEnter(Engine::Collider* other) override;
  void OnTriggerExit(Engine::Collider* other) override;

 private:
  void SetPlaying(bool on);
};
