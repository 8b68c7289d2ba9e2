#include "actors/Avatar_Local.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

void Avatar_Local::Awake() { instance_ = this; }

void Avatar_Local::OnDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
}

void Avatar_Local::DestroyInstance() {
  if (Avatar_Local* avatar = instance_.get()) Engine::Object::Destroy(avatar->gameObject());
  instance_ = nullptr;
}

Actor_Mover_World* Avatar_Local::Mover() {
  if (!mover_) mover_ = std::make_shared<Actor_Mover_World>();
  return mover_.get();
}

void Avatar_Local::HideEmote() {
  emoteShown = false;
  activeEmote.clear();
}

void Avatar_Local::Teleport(const Engine::Transform& point, const Engine::Transform* destination, bool usePointRotation) {
  if (usePointRotation)
    transform()->SetPositionAndRotation(point.position(), point.rotation());
  else
    transform()->SetPosition(point.position());
  if (destination) teleportDestinations.push_back(destination->position());
}
