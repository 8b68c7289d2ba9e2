#pragma once
// The prize-pal add-on on a prize-pal pet's mesh, least form: the def and the mesh it was set up
// with (`Setup`), the pet's record through that mesh, and the openings asked of it (`Open`), in
// order. No tap target, no "aiu" use of the pet, no opening sequence: `opening` stays false.
#include <memory>
#include <string>

#include "core/ManagedBehaviour.h"
#include "engine/Object.h"

class ActorInfo;
class ActorMesh;
class AvatarDef;

class Actor_Pet_PrizePal : public ManagedBehaviour {
  KVRT_TYPE(Actor_Pet_PrizePal, ManagedBehaviour, "Actor_Pet_PrizePal")

 public:
  Actor_Pet_PrizePal() = default;
  Actor_Pet_PrizePal(const Actor_Pet_PrizePal& other) = default;

  void Setup(std::shared_ptr<AvatarDef> avatarDef, ActorMesh* inActorMesh);
  ActorMesh* actorMesh() const;
  // The record of the actor whose mesh carries the add-on, none without one.
  std::shared_ptr<ActorInfo> ActorRecord() const;
  bool opening() const { return false; }
  void Open() { ++opens; }

  std::string iconDefId;
  int opens = 0;

 private:
  Engine::Ref<ActorMesh> _actorMesh;
  std::shared_ptr<AvatarDef> _avatarDef;
};
