#pragma once
// The local player's avatar, least form: its static instance (none until it exists), the speed
// of its mover, its mover (made on first use), the emote shown over it, and the destruction a
// level change asks for.
#include <memory>
#include <string>

#include "actors/Actor_Mover_World.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"

class ActorMesh;

class Avatar_Local : public Engine::Behaviour {
  KVRT_TYPE(Avatar_Local, Engine::Behaviour, "Avatar_Local")

 public:
  Avatar_Local() = default;
  // A copy gets a mover of its own.
  Avatar_Local(const Avatar_Local& other)
      : Behaviour(other), velocityMagnitude(other.velocityMagnitude), emoteShown(other.emoteShown),
        activeEmote(other.activeEmote) {}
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

  Actor_Mover_World* Mover();
  // Hides the emote shown over the avatar and clears the active emote of its appearance record
  // (held here until the avatar draws a record).
  void HideEmote();
  bool emoteShown = false;
  std::string activeEmote;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  inline static Engine::Ref<Avatar_Local> instance_;
  std::shared_ptr<Actor_Mover_World> mover_;
};
