#include "actors/Avatar_Network.h"

#include <utility>

#include "actors/Avatar_Local.h"
#include "actors/UI_Actor.h"
#include "core/routines/GCR.h"
#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "model/ActorInfo.h"
#include "model/UserInfo.h"
#include "util/InvariantNumber.h"
#include "world/AvatarManager.h"

Engine::MemberTable Avatar_Network::MakeMemberTable() {
  return Engine::MemberTableBuilder<Avatar_Network>("Avatar_Network").Base<ActorBase>().Build();
}

KVRT_BUNDLE_COMPONENT(Avatar_Network);

// The remote rows in their registration order.
const AvatarBase::Listener Avatar_Network::kRemoteListeners[10] = {
    Listener::Emote,     Listener::HostPvp, Listener::ClothingChanged, Listener::ClothingInUse,
    Listener::Switch,    Listener::Data,    Listener::Flight,          Listener::PetSwitch,
    Listener::PetClothingChanged, Listener::PetClothingInUse};

void Avatar_Network::InitFromCreate(std::shared_ptr<ActorInfo> record) {
  setInfo(std::move(record));
  if (userInfo) _cachedSFSUserId = userInfo->sfsUserId();
  if (!_registeredForListeners) {
    _registeredForListeners = true;
    const std::string tag = Invariant::ToString(_cachedSFSUserId);
    for (Listener row : kRemoteListeners) AddListener(row, tag);
  }
  AvatarManager::RegisterAvatar(this);
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(QueuedUpdateAvatarInfo(Engine::Ref<ActorBase>(this)));
}

void Avatar_Network::MOnDestroy() {
  AvatarBase::MOnDestroy();
  if (std::exchange(_registeredForListeners, false)) {
    const std::string tag = Invariant::ToString(_cachedSFSUserId);
    for (Listener row : kRemoteListeners) RemoveListener(row, tag);
  }
  AvatarManager::RemoveBuildNetworkedAvatar(this);
  AvatarManager::UnregisterAvatar(this);
}

Engine::Routine Avatar_Network::QueuedUpdateAvatarInfo(Engine::Ref<ActorBase> self) {
  auto localBuilt = [] {
    Avatar_Local* local = Avatar_Local::instance();
    ActorMesh* body = local ? local->Mesh() : nullptr;
    return body && body->finishedBuilding() && body->finishedBuildingAccessories;
  };
  while (!localBuilt()) {
    co_yield nullptr;
    if (!self) co_return;
  }
  AvatarManager::AddBuildNetworkedAvatar(self.get());
  while (!AvatarManager::AllowBuildNetworkedAvatar(self.get())) {
    co_yield nullptr;
    if (!self) co_return;
  }
  self->UpdateAvatarInfo(self->info(), nullptr, false);
  while (self && self->gameObject() && self->Mesh() && !self->Mesh()->finishedBuilding()) co_yield nullptr;
  if (!self) co_return;
  AvatarManager::RemoveBuildNetworkedAvatar(self.get());
  if (UI_Actor* overlay = self->usesActorUI ? self->ActorUI() : nullptr) overlay->DisableLoadingSpiral();
}

void Avatar_FakeClone::InitFromCreate(std::shared_ptr<ActorInfo> record) {
  setInfo(std::move(record));
  AvatarManager::RegisterAvatar(this);
  if (GCR* runner = GCR::instance())
    runner->StartCoroutine(Avatar_Network::QueuedUpdateAvatarInfo(Engine::Ref<ActorBase>(this)));
}

void Avatar_FakeClone::MOnDestroy() {
  AvatarBase::MOnDestroy();
  AvatarManager::RemoveBuildNetworkedAvatar(this);
  AvatarManager::UnregisterAvatar(this);
}
