#pragma once
// Scene markers that load one bundled asset each (BundleSpawnObject, named by a BundleIDDef) and
// put a copy of it at the marker. Their BundleSpawner decides once, at the first question, and
// keeps the answer: always with `preview`; otherwise by its calendar (an empty id or a missing
// calendar def is logged and lets them spawn). The load goes through the bundle manager's
// LoadBundledAsset (LoadAsset, queue Default, quality Low), or FeatureNeighbours::loadBundledAsset
// when that is set; without a bundle manager nothing spawns, logged.
#include <optional>
#include <string>

#include "core/ManagedBehaviour.h"
#include "engine/Object.h"

class BundleSpawner : public ManagedBehaviour {
  KVRT_TYPE(BundleSpawner, ManagedBehaviour, "BundleSpawner")

 public:
  bool preview = false;
  std::string calendarID;

  bool ShouldSpawn();

 private:
  std::optional<bool> _shouldSpawn;
};

class BundleSpawnObject : public ManagedBehaviour {
  KVRT_TYPE(BundleSpawnObject, ManagedBehaviour, "BundleSpawnObject")

 public:
  std::string defID;
  bool _isQuitting = false;

  BundleSpawner* ParentSpawner();
  void MStart() override;

 protected:
  void OnApplicationQuit() override { _isQuitting = true; }

 private:
  static Engine::Routine SpawnBundledObject(Engine::Ref<BundleSpawnObject> self);

  Engine::Ref<BundleSpawner> _parentSpawner;
};
