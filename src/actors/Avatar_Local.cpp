#include "actors/Avatar_Local.h"

#include <cmath>

#include "core/messaging/CoreMessageManager.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
#include "model/UserInfoMe.h"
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
  if (!UserInfo::Me::User()) return;
  instance_ = this;
  AvatarManager::RegisterAvatar(this);
}

void Avatar_Local::MOnDestroy() {
  AvatarBase::MOnDestroy();
  if (instance_.get() == this) instance_ = nullptr;
  AvatarManager::UnregisterAvatar(this);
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
