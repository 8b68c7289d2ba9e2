#include "actors/Avatar_Local.h"

#include "engine/GameObject.h"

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
