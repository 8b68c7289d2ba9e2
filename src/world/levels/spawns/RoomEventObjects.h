#pragma once
// The timed room objects that room events spawn, least form: each takes its `expiration` from
// the room item spawn manager and destroys its object when its despawn key is sent on the bus
// ("OnShovelDespawn", "potDespawn", "BinocularsDespawn", "BlossomingFlowersDespawn"). Bundles may
// carry them (no fields of their own). Main thread.
#include <optional>
#include <string>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "util/DateTime.h"

class Message;

class TimedRoomObject : public ManagedBehaviour {
  KVRT_TYPE(TimedRoomObject, ManagedBehaviour, "TimedRoomObject")

 public:
  TimedRoomObject() = default;
  TimedRoomObject(const TimedRoomObject& other) : ManagedBehaviour(other), expiration(other.expiration) {}

  std::optional<DateTime> expiration;
  virtual const char* DespawnKey() const = 0;

  void MStart() override;
  void MOnDestroy() override;

 private:
  void OnDespawn(Message& message);
  bool listening_ = false;
};

class RoomObject_Shovel : public TimedRoomObject {
  KVRT_TYPE(RoomObject_Shovel, TimedRoomObject, "RoomObject_Shovel")
  KVRT_MEMBERS(RoomObject_Shovel)

 public:
  const char* DespawnKey() const override { return "OnShovelDespawn"; }
};

class RoomObject_PotsOGold : public TimedRoomObject {
  KVRT_TYPE(RoomObject_PotsOGold, TimedRoomObject, "RoomObject_PotsOGold")
  KVRT_MEMBERS(RoomObject_PotsOGold)

 public:
  const char* DespawnKey() const override { return "potDespawn"; }
};

class RoomObject_ViewingBinoculars : public TimedRoomObject {
  KVRT_TYPE(RoomObject_ViewingBinoculars, TimedRoomObject, "RoomObject_ViewingBinoculars")
  KVRT_MEMBERS(RoomObject_ViewingBinoculars)

 public:
  const char* DespawnKey() const override { return "BinocularsDespawn"; }
};

class RoomObject_BlossomingFlower : public TimedRoomObject {
  KVRT_TYPE(RoomObject_BlossomingFlower, TimedRoomObject, "RoomObject_BlossomingFlower")
  KVRT_MEMBERS(RoomObject_BlossomingFlower)

 public:
  const char* DespawnKey() const override { return "BlossomingFlowersDespawn"; }
};
