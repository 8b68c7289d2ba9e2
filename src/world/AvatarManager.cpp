#include "world/AvatarManager.h"

#include "actors/ActorBase.h"
#include "model/UserInfo.h"

void AvatarManager::Register(ActorBase* actor) {
  if (!actor || !actor->userInfo) return;
  registeredAvatars[actor->userInfo->sfsUserId()] = Engine::Ref<ActorBase>(actor);
}

ActorBase* AvatarManager::GetBySfsUserId(int32_t serverUserId) {
  const auto it = registeredAvatars.find(serverUserId);
  return it == registeredAvatars.end() ? nullptr : it->second.get();
}
