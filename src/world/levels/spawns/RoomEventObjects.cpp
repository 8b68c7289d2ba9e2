/*
 * Ties each timed object's life to a message on the bus. `MStart` subscribes under the key the
 * derived class returns, `OnDespawn` destroys the game object, and `MOnDestroy` then unsubscribes.
 * The four derived classes differ only in that key and their type name.
 */
#include "world/levels/spawns/RoomEventObjects.h"

#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/Message.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"

void TimedRoomObject::MStart() {
  ManagedBehaviour::MStart();
  // Subscribing and unsubscribing both call `DespawnKey`, so an override must return the same key
  // for the object's whole life.
  CoreMessageManager::AddListener(DespawnKey(), this, &TimedRoomObject::OnDespawn);
  listening_ = true;
}

void TimedRoomObject::MOnDestroy() {
  // An object destroyed before its start never subscribed, and `listening_` keeps it from removing
  // a listener it does not have.
  if (listening_) CoreMessageManager::RemoveListener(DespawnKey(), this, &TimedRoomObject::OnDespawn);
  listening_ = false;
  ManagedBehaviour::MOnDestroy();
}

void TimedRoomObject::OnDespawn(Message&) { Engine::Object::Destroy(gameObject()); }

Engine::MemberTable RoomObject_Shovel::MakeMemberTable() { return Engine::MemberTableBuilder<RoomObject_Shovel>("RoomObject_Shovel").Build(); }
KVRT_BUNDLE_COMPONENT(RoomObject_Shovel);

Engine::MemberTable RoomObject_PotsOGold::MakeMemberTable() { return Engine::MemberTableBuilder<RoomObject_PotsOGold>("RoomObject_PotsOGold").Build(); }
KVRT_BUNDLE_COMPONENT(RoomObject_PotsOGold);

Engine::MemberTable RoomObject_ViewingBinoculars::MakeMemberTable() { return Engine::MemberTableBuilder<RoomObject_ViewingBinoculars>("RoomObject_ViewingBinoculars").Build(); }
KVRT_BUNDLE_COMPONENT(RoomObject_ViewingBinoculars);

Engine::MemberTable RoomObject_BlossomingFlower::MakeMemberTable() { return Engine::MemberTableBuilder<RoomObject_BlossomingFlower>("RoomObject_BlossomingFlower").Build(); }
KVRT_BUNDLE_COMPONENT(RoomObject_BlossomingFlower);
