#pragma once
// The foot effects of an actor, least form: a footfall each `stepLength` units the local avatar
// walks on the ground, which plays the surface's foot effect (the world-surface def of the ground
// collider the mover stands on) through one "FootAttachedFXController" below the avatar, and the
// footstep sound of its animal's foot type on that collider, at the avatar's position. No limb
// nodes are watched and no body effects play.
#include <string>

#include "core/ManagedBehaviour.h"
#include "engine/Math.h"

class AttachedFXController;

class ActorMesh_FootFX : public ManagedBehaviour {
  KVRT_TYPE(ActorMesh_FootFX, ManagedBehaviour, "ActorMesh_FootFX")

 public:
  ActorMesh_FootFX() = default;
  ActorMesh_FootFX(const ActorMesh_FootFX& other) = default;

  float stepLength = 0.35f;

  // The controller the foot effects play on, created below the object at the first effect.
  AttachedFXController* FootAttachedFXController();

 protected:
  void MUpdate() override;

 private:
  void PlaySurfaceFX(const std::string& groundName);
  Engine::Vector3 _lastPosition;
  bool _hasLast = false;
  float _travelled = 0;
  Engine::Ref<AttachedFXController> _controller;
};
