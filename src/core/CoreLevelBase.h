#pragma once
// Bases of a level's root object: the live level (static instance while enabled) and the world
// level with its spawn points.
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Math.h"
#include "engine/Routine.h"

class CoreLevelBase : public SceneBehaviour {
  KVRT_TYPE(CoreLevelBase, SceneBehaviour, "CoreLevelBase")

 public:
  CoreLevelBase() = default;
  CoreLevelBase(const CoreLevelBase& other) : SceneBehaviour(other) {}

  static CoreLevelBase* instance() { return instance_.get(); }

  // Both end at once.
  virtual Engine::Routine InitFromManager();
  virtual Engine::Routine WaitForThingsToFinish();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  inline static Engine::Ref<CoreLevelBase> instance_;
};

class CoreLevelBaseWorld : public CoreLevelBase {
  KVRT_TYPE(CoreLevelBaseWorld, CoreLevelBase, "CoreLevelBaseWorld")

 public:
  CoreLevelBaseWorld() = default;
  CoreLevelBaseWorld(const CoreLevelBaseWorld& other) = default;

  std::vector<Engine::Ref<Engine::Transform>> spawnPoints;
  Engine::Vector2 randomSpawnPointRange;

  Engine::Routine InitFromManager() override;
};
