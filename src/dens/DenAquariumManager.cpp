/*
 * Describes the aquarium component and its path point record to the engine through member tables,
 * and ties the static instance to the component's life. Awake puts the object in the slot, and
 * OnDestroy takes it out.
 */
#include "dens/DenAquariumManager.h"

#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"

Engine::MemberTable FishPathPoint::MakeMemberTable() {
  return Engine::MemberTableBuilder<FishPathPoint>("DenAquariumManager.FishPathPoint")
      .Field("point", &FishPathPoint::point)
      .Field("fishSize", &FishPathPoint::fishSize)
      .Build();
}

Engine::MemberTable DenAquariumManager::MakeMemberTable() {
  return Engine::MemberTableBuilder<DenAquariumManager>("DenAquariumManager")
      .Field("fishPathPointsTier1", &DenAquariumManager::fishPathPointsTier1)
      .Field("fishPathPointsTier2", &DenAquariumManager::fishPathPointsTier2)
      .Field("fishPathPointsTier3", &DenAquariumManager::fishPathPointsTier3)
      .Field("spawnedFish", &DenAquariumManager::spawnedFish)
      .Build();
}
KVRT_BUNDLE_COMPONENT(DenAquariumManager);

void DenAquariumManager::Awake() {
  SceneBehaviour::Awake();
  instance_ = this;
}

void DenAquariumManager::OnDestroy() {
  // Another aquarium may have taken the slot in its own Awake, so an object clears it only while
  // it is the one held.
  if (instance_.get() == this) instance_ = nullptr;
  SceneBehaviour::OnDestroy();
}
