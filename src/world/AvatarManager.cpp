/*
 * Keeps a registry of actors by user id and builds the local avatar's object, which it does not
 * register itself.
 */
#include "world/AvatarManager.h"

// Creation makes the actor kinds (actors, a higher layer).
#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "actors/Avatar_Local.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "model/UserInfo.h"

void AvatarManager::Register(ActorBase* actor) {
  if (!actor || !actor->userInfo) return;
  // A second actor with the same user id replaces the first entry.
  registeredAvatars[actor->userInfo->sfsUserId()] = Engine::Ref<ActorBase>(actor);
}

ActorBase* AvatarManager::GetBySfsUserId(int32_t serverUserId) {
  const auto it = registeredAvatars.find(serverUserId);
  return it == registeredAvatars.end() ? nullptr : it->second.get();
}

Avatar_Local* AvatarManager::CreateLocal(Engine::Vector3 position, Engine::Quaternion rotation) {
  Engine::GameObject* object = Engine::GameObject::Create("Avatar_Local");
  // Placed before the components are added, so they join an object already in position.
  object->transform()->SetPositionAndRotation(position, rotation);
  auto* avatar = object->AddComponent<Avatar_Local>();
  auto* mesh = object->AddComponent<ActorMesh>();
  // Nothing is left to build here, so both flags are set by hand.
  mesh->finishedBuilding = true;
  mesh->finishedBuildingAccessories = true;
  avatar->actorMesh = mesh;
  ++localCreations;
  return avatar;
}
