#pragma once
// The local player's avatar, least form: its static instance (none until it exists), the speed
// of its mover, and the destruction a level change asks for.
#include "engine/Behaviour.h"
#include "engine/Object.h"

class ActorMesh;

class Avatar_Local : public Engine::Behaviour {
  KVRT_TYPE(Avatar_Local, Engine::Behaviour, "Avatar_Local")

 public:
  static Avatar_Local* instance() { return instance_.get(); }
  // Destroys the avatar's object when it exists and empties the instance.
  static void DestroyInstance();

  // The mover's current speed (VelocityMagnitude of the actor's mover).
  float VelocityMagnitude() const { return velocityMagnitude; }
  float velocityMagnitude = 0;
  // The avatar's body and its active pets' bodies (not owned; none while absent).
  ActorMesh* actorMesh = nullptr;
  ActorMesh* activePetMeshPrimary = nullptr;
  ActorMesh* activePetMeshSecondary = nullptr;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  inline static Engine::Ref<Avatar_Local> instance_;
};
