#pragma once
// The level's spawn locations for room objects: `LevelEventManager` (the level's static instance
// while it exists) collects its `LevelEventGroup`s at start (every group among its descendants,
// inactive ones too, in hierarchy order); each group lists the room-object def ids it places and
// its children are its spawn locations, in child order. A spawn location may carry a
// `LevelEventSpawnLocation_NocturnalFact`, naming the fact a nocturnal animal placed there shows.
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

class LevelEventGroup : public SceneBehaviour {
  KVRT_TYPE(LevelEventGroup, SceneBehaviour, "LevelEventGroup")
  KVRT_MEMBERS(LevelEventGroup)

 public:
  LevelEventGroup() = default;
  LevelEventGroup(const LevelEventGroup& other) = default;

  std::vector<std::string> roomObjectDefIDs;
  std::string defName;
};

class LevelEventSpawnLocation_NocturnalFact : public SceneBehaviour {
  KVRT_TYPE(LevelEventSpawnLocation_NocturnalFact, SceneBehaviour, "LevelEventSpawnLocation_NocturnalFact")
  KVRT_MEMBERS(LevelEventSpawnLocation_NocturnalFact)

 public:
  LevelEventSpawnLocation_NocturnalFact() = default;
  LevelEventSpawnLocation_NocturnalFact(const LevelEventSpawnLocation_NocturnalFact& other) = default;

  std::string assignedFact;  // a facts def id
};

class LevelEventManager : public SceneBehaviour {
  KVRT_TYPE(LevelEventManager, SceneBehaviour, "LevelEventManager")
  KVRT_MEMBERS(LevelEventManager)

 public:
  // The def that drops in from above.
  static constexpr const char* kDropInDefID = "66089";
  static constexpr float kDropHeight = 10.0f;
  static constexpr float kDropSeconds = 10.0f;

  LevelEventManager() = default;
  LevelEventManager(const LevelEventManager& other) : SceneBehaviour(other) {}

  static LevelEventManager* instance() { return instance_.get(); }
  static void ResetForTests() { instance_ = nullptr; }

  // The spawn location of the first group listing the def: child |index mod count| (the remainder
  // keeps the index's sign). None when no group lists it or that group has no child; `realIndex`
  // is then -1.
  Engine::Transform* GetSpawnPoint(int index, const std::string& roomObjectDefID, int& realIndex);
  // Gives the object the spawn location's rotation and position ("66089" from 10 units above,
  // moving down over 10 s with an out-cubic ease). Without a location logs
  // "spawnPoint is NULL for " + this object's name.
  void PlaceRoomObject(Engine::GameObject* object, const std::string& roomObjectDefID, int index);
  const std::vector<Engine::Ref<LevelEventGroup>>& groups() const { return groups_; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void CollectGroups();
  std::vector<Engine::Ref<LevelEventGroup>> groups_;
  bool collected_ = false;
  inline static Engine::Ref<LevelEventManager> instance_;
};
