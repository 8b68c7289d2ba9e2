#pragma once
// The foot effects of an actor, least form: a footfall each `stepLength` units the local avatar
// walks on the ground, which plays the footstep sound of its animal's foot type on the ground
// collider the mover stands on, at the avatar's position. No limb nodes are watched and no
// surface effects play.
#include "core/ManagedBehaviour.h"
#include "engine/Math.h"

class ActorMesh_FootFX : public ManagedBehaviour {
  KVRT_TYPE(ActorMesh_FootFX, ManagedBehaviour, "ActorMesh_FootFX")

 public:
  ActorMesh_FootFX() = default;
  ActorMesh_FootFX(const ActorMesh_FootFX& other) = default;

  float stepLength = 0.35f;

 protected:
  void MUpdate() override;

 private:
  Engine::Vector3 _lastPosition;
  bool _hasLast = false;
  float _travelled = 0;
};
