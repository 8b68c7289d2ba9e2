#include "actors/Avatar_Local.h"

#include <cmath>
#include <utility>

#include "actors/Actor_Pet.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/clothing/ClothingMessages.h"
#include "util/InvariantNumber.h"
#include "world/AvatarManager.h"

Engine::MemberTable Avatar_Local::MakeMemberTable() {
  return Engine::MemberTableBuilder<Avatar_Local>("Avatar_Local").Base<ActorBase>().Build();
}

KVRT_BUNDLE_COMPONENT(Avatar_Local);

void Avatar_Local::Awake() {
  AvatarBase::Awake();
  if (!gameObject()->GetComponent<Actor_Mover_World>()) gameObject()->AddComponent<Actor_Mover_World>();
}

void Avatar_Local::OnEnable() {
  AvatarBase::OnEnable();
  instance_ = this;
}

void Avatar_Local::OnDisable() {
  if (instance_.get() == this) instance_ = nullptr;
  AvatarBase::OnDisable();
}

void Avatar_Local::OnDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
  AvatarBase::OnDestroy();
}

void Avatar_Local::MOnEnable() {
  AvatarBase::MOnEnable();
  instance_ = this;
}

void Avatar_Local::MOnDisable() {
  AvatarBase::MOnDisable();
  if (instance_.get() == this) instance_ = nullptr;
}

void Avatar_Local::MStart() {
  AvatarBase::MStart();
  const auto user = UserInfo::Me::User();
  if (!user) return;
  instance_ = this;
  _cachedSFSUserId = user->sfsUserId();
  const std::string tag = Invariant::ToString(_cachedSFSUserId);
  listening_ = true;
  AddListener(Listener::Switch, tag);
  AddListener(Listener::PetSwitch, tag);
  CoreMessageManager::AddListener<Avatar_Local, ClothingInventoryMessage>(NetworkEventID::OnClothingInventory, this,
                                                                          &Avatar_Local::OnInventory);
  AddListener(Listener::Data, tag);
  AddListener(Listener::ClothingChanged, tag);
  AddListener(Listener::ClothingInUse, tag);
  AddListener(Listener::HostPvp, tag);
  AddListener(Listener::Emote, tag);
  AddListener(Listener::PetClothingChanged, tag);
  AddListener(Listener::PetClothingInUse, tag);
  CoreMessageManager::AddListener<Avatar_Local, PetClothingInventoryMessage>(
      NetworkEventID::OnPetClothingInventory, this, &Avatar_Local::OnPetInventory);
  AvatarManager::RegisterAvatar(this);
}

void Avatar_Local::MOnDestroy() {
  AvatarBase::MOnDestroy();
  if (instance_.get() == this) instance_ = nullptr;
  if (std::exchange(listening_, false)) {
    const std::string tag = Invariant::ToString(_cachedSFSUserId);
    RemoveListener(Listener::Switch, tag);
    RemoveListener(Listener::PetSwitch, tag);
    CoreMessageManager::RemoveListener<Avatar_Local, ClothingInventoryMessage>(NetworkEventID::OnClothingInventory,
                                                                               this, &Avatar_Local::OnInventory);
    RemoveListener(Listener::Data, tag);
    RemoveListener(Listener::ClothingChanged, tag);
    RemoveListener(Listener::ClothingInUse, tag);
    RemoveListener(Listener::HostPvp, tag);
    RemoveListener(Listener::Emote, tag);
    RemoveListener(Listener::PetClothingChanged, tag);
    RemoveListener(Listener::PetClothingInUse, tag);
    CoreMessageManager::RemoveListener<Avatar_Local, PetClothingInventoryMessage>(
        NetworkEventID::OnPetClothingInventory, this, &Avatar_Local::OnPetInventory);
  }
  AvatarManager::UnregisterAvatar(this);
}

void Avatar_Local::OnPetInventory(PetClothingInventoryMessage&) {
  for (Actor_Pet* pet : {ActivePetPrimary.get(), ActivePetSecondary.get()})
    if (pet) pet->UpdateAccessoriesFromInfo();
}

void Avatar_Local::DestroyInstance() {
  if (Avatar_Local* avatar = instance_.get()) Engine::Object::Destroy(avatar->gameObject());
  instance_ = nullptr;
}

void Avatar_Local::HideEmote() {
  emoteShown = false;
  activeEmote.clear();
}

void Avatar_Local::InitFlight() {}

void Avatar_Local::Teleport(Engine::Transform* point, Engine::Transform* destination, bool usePointRotation) {
  if (!point) return;
  if (Actor_Mover_World* mover = Mover()) {
    std::optional<Engine::Vector3> to;
    if (destination) to = destination->position();
    std::optional<Engine::Quaternion> rotation;
    if (!destination && usePointRotation) rotation = point->rotation();
    mover->Teleport(point->position(), to, rotation);
  }
  CoreMessageManager::SendMessage("OnLocalPlayerTeleport");
  if (!destination) {
    float yaw = std::fmod(transform()->eulerAngles().y, 360.0f);
    if (yaw < 0) yaw += 360;
    teleportUpdates.emplace_back(point->position(), static_cast<int32_t>(yaw));
  }
}
