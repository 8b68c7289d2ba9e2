#pragma once
// An actor's body, least form: the behaviour that marks the objects of an avatar's or pet's body.
#include "core/SceneBehaviour.h"

class ActorMesh : public SceneBehaviour {
  KVRT_TYPE(ActorMesh, SceneBehaviour, "ActorMesh")

 public:
  ActorMesh() = default;
  ActorMesh(const ActorMesh& other) = default;
};
