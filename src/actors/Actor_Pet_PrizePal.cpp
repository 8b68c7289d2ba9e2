#include "actors/Actor_Pet_PrizePal.h"

#include <utility>

#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "data/defs/AvatarDef.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "world/events/PrizePal_ExplodeSequence.h"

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

PrizePal_ExplodeSequence* Actor_Pet_PrizePal::Explode(ItemUseMessage& reply) {
  const PrizePal_ExplodeSequence* tmpl = explodeSequenceTemplate.get();
  if (!tmpl) return nullptr;
  Engine::GameObject* copy = Engine::GameObject::Instantiate(*tmpl->gameObject());
  copy->SetName("Explode Sequence");
  copy->transform()->SetParent(nullptr, true);
  auto* sequence = copy->GetComponent<PrizePal_ExplodeSequence>();
  if (sequence) sequence->Setup(this, reply);
  return sequence;
}
