#include "actors/Actor_Pet_PrizePal.h"

#include <utility>

#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "data/defs/AvatarDef.h"

void Actor_Pet_PrizePal::Setup(std::shared_ptr<AvatarDef> avatarDef, ActorMesh* inActorMesh) {
  _avatarDef = std::move(avatarDef);
  _actorMesh = inActorMesh;
  iconDefId = _avatarDef ? _avatarDef->iconDefID : std::string();
}

ActorMesh* Actor_Pet_PrizePal::actorMesh() const { return _actorMesh.get(); }

std::shared_ptr<ActorInfo> Actor_Pet_PrizePal::ActorRecord() const {
  ActorMesh* mesh = _actorMesh.get();
  ActorBase* actor = mesh ? mesh->actorBase() : nullptr;
  return actor ? actor->info() : nullptr;
}
