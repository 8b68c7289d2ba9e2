#pragma once
// Turns the server's room pushes into objects of the current room: room items a player can
// collect ("ric" creates one, "riu" reports its use) and timed room objects of room events ("re").
// Each object's model is loaded from its bundle on the global routine runner and placed at the
// level's spawn point or at an event spawn point of the level's `LevelEventManager`. Collectable
// items are kept by UUID until used, refused or disabled; a used one shows its gift in the gift
// popup queue. The blossoming flower waits 18 s behind its camera effect ("66761"); a newer flower
// event replaces the wait, and a wait that ends in another level spawns nothing.
//
// A reply shorter than its layout or with text in a number field is logged
// ("#RoomItem# Bad ...") and changes nothing. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/SingletonManagerBase.h"
#include "engine/Object.h"
#include "util/DateTime.h"

namespace Engine {
class GameObject;
class Transform;
struct Vector3;
}  // namespace Engine
namespace OV::Waiters {
class Waiter;
}
class RoomEventMessage;
class RoomItemCreateMessage;
class RoomItemSpawn;
class RoomItemUseMessage;
class RoomObjectDef;
struct RoomEventData_Spawn;
struct RoomEventData_SpawnBlossomingFlowers;

class RoomItemSpawnManager : public SingletonManagerBase<RoomItemSpawnManager> {
  KVRT_TYPE(RoomItemSpawnManager, SingletonManagerBase<RoomItemSpawnManager>, "RoomItemSpawnManager")

 public:
  static constexpr float kGiftDelaySeconds = 1.5f;
  static constexpr float kFlowerWaitSeconds = 18.0f;
  static constexpr float kRefusedChestSeconds = 1.0f;
  static constexpr float kBananaLifetimeSeconds = 35.0f;
  static constexpr const char* kFlowerCameraFX = "66761";

  RoomItemSpawnManager() = default;
  RoomItemSpawnManager(const RoomItemSpawnManager& other) : SingletonManagerBase(other) {}

  void Init() override;
  void Deinit() override;

  void AddItem(const std::string& uuid, RoomItemSpawn* item);
  void RemoveItem(const std::string& uuid);
  // The live item of a UUID, or none.
  RoomItemSpawn* GetItem(const std::string& uuid) const;
  size_t ItemCount() const { return _roomItems.size(); }

  void RoomItemCreated(RoomItemCreateMessage& message);
  void RoomItemUsed(RoomItemUseMessage& message);
  void OnRoomEvent(RoomEventMessage& message);

  static std::string PhantomRoomEventToObjectDefID(const std::string& eventDefId);
  static bool isRoomObjectNocturnalAnimal(const std::string& defId);
  std::shared_ptr<OV::Waiters::Waiter> flowerSpawnWaiter;

 private:
  using OnSpawned = std::function<void(Engine::GameObject*)>;
  void CreateRoomBomb(RoomItemCreateMessage& message);
  void CreateChest(RoomItemCreateMessage& message);
  void CreatePickup(RoomItemCreateMessage& message);
  void SetupAndPlaceRoomItemPickup(RoomItemSpawn* item, int spawnIndex, const std::string& uuid,
                                   const std::shared_ptr<RoomObjectDef>& def, std::optional<DateTime> expiration);
  void HandleGift(RoomItemSpawn& item, RoomItemUseMessage& message, bool showGift);
  void SpawnRoomObject(const std::shared_ptr<RoomObjectDef>& def, int spawnIndex, OnSpawned onSpawned,
                       bool microgame);
  void SpawnPhantom(const RoomEventMessage& message);
  void SpawnBlossomingFlowers(const RoomEventData_SpawnBlossomingFlowers& data);
  void DoFlowerSpawnFx(std::shared_ptr<RoomObjectDef> def, int spawnIndex, std::optional<DateTime> expiration);
  static void SpawnBananaPeel(const Engine::Vector3& position);
  void Listen(bool on);

  std::map<std::string, Engine::Ref<RoomItemSpawn>> _roomItems;
  bool listening_ = false;
};
