#pragma once
// Timed showing of template parts:
// - `UI_EnableAndDisableItem` shows `objectToActivate` every `activateFrequency` seconds (plus a
//   random delay added on every enable when both bounds are set) for `timeTillDisable` seconds
//   (0 or less: it then stays shown);
// - `UI_EnableColliderOverTime` enables the first box collider below it `timeToEnable` seconds
//   after each enable;
// - `UI_SpawnAndDestroyItem` makes a copy of `groupItemToSpawn` on its first update and every
//   `spawnFrequency` seconds after, each copy living `timeTillDestroy` seconds;
// - `UI_RefreshObj` hides and shows `target` `waitTime` seconds after each enable.
#include "core/ManagedBehaviour.h"
#include "engine/Object.h"

namespace Engine {
class BoxCollider;
class GameObject;
}  // namespace Engine

class UI_EnableAndDisableItem : public ManagedBehaviour {
  KVRT_TYPE(UI_EnableAndDisableItem, ManagedBehaviour, "UI_EnableAndDisableItem")

 public:
  UI_EnableAndDisableItem() = default;
  UI_EnableAndDisableItem(const UI_EnableAndDisableItem& other) = default;
  float activateFrequency = 5;
  float timeTillDisable = 1;
  Engine::Ref<Engine::GameObject> objectToActivate;
  float delayMin = 0, delayMax = 0;
  void ToggleActive(bool inValue);
  void MOnEnable() override;
  void MUpdate() override;

 private:
  float _timer = 0;
};

class UI_EnableColliderOverTime : public ManagedBehaviour {
  KVRT_TYPE(UI_EnableColliderOverTime, ManagedBehaviour, "UI_EnableColliderOverTime")

 public:
  UI_EnableColliderOverTime() = default;
  UI_EnableColliderOverTime(const UI_EnableColliderOverTime& other) = default;
  float timeToEnable = 1;
  void ToggleCollider(bool inValue);
  void MOnEnable() override;
  void MUpdate() override;

 private:
  float _enableTimer = 0;
  Engine::Ref<Engine::BoxCollider> _collider;
};

class UI_SpawnAndDestroyItem : public ManagedBehaviour {
  KVRT_TYPE(UI_SpawnAndDestroyItem, ManagedBehaviour, "UI_SpawnAndDestroyItem")

 public:
  UI_SpawnAndDestroyItem() = default;
  UI_SpawnAndDestroyItem(const UI_SpawnAndDestroyItem& other) = default;
  float spawnFrequency = 5;
  float timeTillDestroy = 1;
  Engine::Ref<Engine::GameObject> groupItemToSpawn;
  float delayMin = 0, delayMax = 0;
  void Spawn();
  Engine::GameObject* spawnedObject() const { return _spawnedObject.get(); }
  void MStart() override;
  void MUpdate() override;

 private:
  float _timer = 0;
  Engine::Ref<Engine::GameObject> _spawnedObject;
};

class UI_RefreshObj : public ManagedBehaviour {
  KVRT_TYPE(UI_RefreshObj, ManagedBehaviour, "UI_RefreshObj")

 public:
  UI_RefreshObj() = default;
  UI_RefreshObj(const UI_RefreshObj& other) = default;
  Engine::Ref<Engine::GameObject> target;
  float waitTime = 0;
  void MOnEnable() override;
  static Engine::Routine Refresh(Engine::Ref<UI_RefreshObj> self);
};
