#pragma once
// Two kinds of room item. The lucky-shovel pick-up (`RoomItemSpawn_Shovel`) behaves as any room
// item. The nocturnal animal (`RoomItemSpawn_NocturnalAnimals`) sits under a spawn location of the
// level's event manager whose fact marker names the animal it shows: its set-up keeps the group of
// the matching `factModels` entry and destroys the others; a tap opens that fact's window, and the
// item is used (the room item's own tap) once its prize is collected there.
#include <string>
#include <vector>

#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "world/level/RoomItemSpawn.h"

namespace Engine {
class GameObject;
}
class LevelEventSpawnLocation_NocturnalFact;

class RoomItemSpawn_Shovel : public RoomItemSpawn {
  KVRT_TYPE(RoomItemSpawn_Shovel, RoomItemSpawn, "RoomItemSpawn_Shovel")
  KVRT_MEMBERS(RoomItemSpawn_Shovel)

 public:
  RoomItemSpawn_Shovel() = default;
  RoomItemSpawn_Shovel(const RoomItemSpawn_Shovel& other) = default;

  void OnTouched(Touchable* inTouchable) override { RoomItemSpawn::OnTouched(inTouchable); }
};

struct NocturnalFactModel {
  std::string factDefID;
  Engine::Ref<Engine::GameObject> group;
  KVRT_MEMBERS(NocturnalFactModel)
};

class RoomItemSpawn_NocturnalAnimals : public RoomItemSpawn {
  KVRT_TYPE(RoomItemSpawn_NocturnalAnimals, RoomItemSpawn, "RoomItemSpawn_NocturnalAnimals")
  KVRT_MEMBERS(RoomItemSpawn_NocturnalAnimals)

 public:
  RoomItemSpawn_NocturnalAnimals() = default;
  RoomItemSpawn_NocturnalAnimals(const RoomItemSpawn_NocturnalAnimals& other)
      : RoomItemSpawn(other), factModels(other.factModels) {}

  std::vector<NocturnalFactModel> factModels;

  void Setup(std::string inUsername, std::string inUUID, std::shared_ptr<RoomObjectDef> inDef,
             std::optional<DateTime> inExpiration, bool isMemberOnly, float inGiftDelay) override;
  void OnTouched(Touchable* inTouchable) override;
  LevelEventSpawnLocation_NocturnalFact* spawnLocation() const { return _spawnLoc.get(); }

 private:
  Engine::Ref<LevelEventSpawnLocation_NocturnalFact> _spawnLoc;
};
