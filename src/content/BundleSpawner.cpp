/*
 * Replaces scene markers with copies of bundled assets. At start a marker finds the BundleSpawner
 * above it and asks whether to spawn; on a yes, a coroutine loads the asset, copies it to the
 * marker's place and destroys the marker. A marker without a spawner is destroyed at once, and one
 * whose spawner says no stays in the scene.
 */
#include "content/BundleSpawner.h"

#include <memory>

#include "content/CoreBundleManager.h"
#include "core/logging/Dbg.h"
#include "data/catalogue/OfferDefs.h"
#include "data/charts/BundleIDChartData.h"
#include "data/charts/CalendarChartData.h"
#include "data/features/FeatureNeighbours.h"
#include "engine/GameObject.h"

bool BundleSpawner::ShouldSpawn() {
  if (preview) return true;
  if (_shouldSpawn) return *_shouldSpawn;
  // Set before the look-up, so a missing calendar leaves true as the stored answer and the error
  // below is logged once per spawner.
  _shouldSpawn = true;
  const auto calendar = calendarID.empty() ? nullptr : CalendarChartData::GetDefWithDefID(calendarID, true);
  if (calendar)
    _shouldSpawn = calendar->IsAvailable();
  else
    Dbg::LogError("Failed to find CalendarChart def on " + gameObject()->name(), gameObject());
  return *_shouldSpawn;
}

BundleSpawner* BundleSpawnObject::ParentSpawner() {
  if (!_parentSpawner) _parentSpawner = GetComponentInParent<BundleSpawner>();
  return _parentSpawner.get();
}

void BundleSpawnObject::MStart() {
  ManagedBehaviour::MStart();
  BundleSpawner* parent = ParentSpawner();
  if (!parent) {
    Dbg::LogError(gameObject()->name() + " is not under an BundleSpawner, disabling", gameObject());
    Engine::Object::Destroy(gameObject());
    return;
  }
  if (!parent->ShouldSpawn()) return;
  StartCoroutine(SpawnBundledObject(this));
}

// Static and holding a Ref, so that after the load it can tell whether the marker was destroyed
// meanwhile. An unknown defID leaves the marker in place, while a failed load still destroys it.
Engine::Routine BundleSpawnObject::SpawnBundledObject(Engine::Ref<BundleSpawnObject> self) {
  const auto def = BundleIDChartData::GetDefWithDefID(self->defID, true);
  if (!def) co_return;
  // Shared with the callback, which therefore has a valid target even if this routine is gone when
  // it runs.
  auto asset = std::make_shared<Engine::Ref<Engine::GameObject>>();
  const auto keep = [asset](Engine::GameObject* loaded) { *asset = loaded; };
  if (const auto& load = FeatureNeighbours::Env().loadBundledAsset) {
    Engine::Routine loading = load(self.get(), def->path, keep);
    co_yield std::move(loading);
  } else if (CoreBundleManager* bundles = CoreBundleManager::coreInstance()) {
    Engine::Routine loading = bundles->LoadBundledAsset<Engine::GameObject>(def->path, keep, BundleLoadType::LoadAsset,
                                                                           BundleQueue::Default, AssetQualityLevel::Low,
                                                                           false, false);
    co_yield std::move(loading);
  } else {
    Dbg::LogError(self->gameObject()->name() + ": no bundle manager, nothing spawned", self->gameObject());
  }
  if (!self) co_return;
  if (*asset) {
    Engine::GameObject* copy = Engine::GameObject::Instantiate(*asset->get());
    Engine::Transform* marker = self->transform();
    copy->transform()->SetPositionAndRotation(marker->position(), marker->rotation());
    // The scale copied is the local one, so a parent's scale is not carried over: a marker of
    // scale 2 under a parent of scale 3 gives a copy of local scale 2.
    copy->transform()->SetLocalScale(marker->localScale());
  }
  Engine::Object::Destroy(self->gameObject());
}
