#pragma once
// The prize-pal add-on on a prize-pal pet's mesh, least form: the def and the mesh it was set up
// with (`Setup`), the pet's record through that mesh, the openings asked of it (`Open`), in
// order, and the burst (`Explode`: a copy of the explode sequence template, named
// "Explode Sequence", unparented and set up with the item-use reply; `opening` is cleared by the
// sequence's finish). No tap target, no "aiu" use of the pet and no listener for its reply.
#include <memory>
#include <string>

#include "core/ManagedBehaviour.h"
#include "engine/Object.h"

class ActorInfo;
class ActorMesh;
class AvatarDef;
class ItemUseMessage;
class PrizePal_ExplodeSequence;

class Actor_Pet_PrizePal : public ManagedBehaviour {
  KVRT_TYPE(Actor_Pet_PrizePal, ManagedBehaviour, "Actor_Pet_PrizePal")

 public:
  Actor_Pet_PrizePal() = default;
  Actor_Pet_PrizePal(const Actor_Pet_PrizePal& other) = default;

  void Setup(std::shared_ptr<AvatarDef> avatarDef, ActorMesh* inActorMesh);
  ActorMesh* actorMesh() const;
  // The record of the actor whose mesh carries the add-on, none without one.
  std::shared_ptr<ActorInfo> ActorRecord() const;
  void Open() { ++opens; }
  // The sequence copy playing the burst; none without a template.
  PrizePal_ExplodeSequence* Explode(ItemUseMessage& reply);

  Engine::Ref<PrizePal_ExplodeSequence> explodeSequenceTemplate;
  std::string iconDefId;
  int opens = 0;
  bool opening = false;

 private:
  Engine::Ref<ActorMesh> _actorMesh;
  std::shared_ptr<AvatarDef> _avatarDef;
};
