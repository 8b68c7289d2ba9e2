/*
 * Adds to the plain room item a kind that picks its looks from the place it hangs in. Set-up
 * climbs the parents to find the spawn location, and the tap later reads the fact from that same
 * location, so the item has to be parented before `Setup` runs.
 */
#include "world/level/RoomItemSpawnKinds.h"

#include "core/logging/Dbg.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
#include "world/level/LevelEventManager.h"
// A tap shows the animal's fact in the journey's facts window.
#include "ui/journey/UI_Window_Facts.h"

Engine::MemberTable RoomItemSpawn_Shovel::MakeMemberTable() {
  return Engine::MemberTableBuilder<RoomItemSpawn_Shovel>("RoomItemSpawn_Shovel").Build();
}
KVRT_BUNDLE_COMPONENT(RoomItemSpawn_Shovel);

Engine::MemberTable NocturnalFactModel::MakeMemberTable() {
  return Engine::MemberTableBuilder<NocturnalFactModel>("NocturnalFactModel")
      .Field("factDefID", &NocturnalFactModel::factDefID)
      .Field("group", &NocturnalFactModel::group)
      .Build();
}

Engine::MemberTable RoomItemSpawn_NocturnalAnimals::MakeMemberTable() {
  return Engine::MemberTableBuilder<RoomItemSpawn_NocturnalAnimals>("RoomItemSpawn_NocturnalAnimals")
      .Field("factModels", &RoomItemSpawn_NocturnalAnimals::factModels)
      .Build();
}
KVRT_BUNDLE_COMPONENT(RoomItemSpawn_NocturnalAnimals);

void RoomItemSpawn_NocturnalAnimals::Setup(std::string inUsername, std::string inUUID, std::shared_ptr<RoomObjectDef> inDef,
                                           std::optional<DateTime> inExpiration, bool isMemberOnly, float inGiftDelay) {
  RoomItemSpawn::Setup(std::move(inUsername), std::move(inUUID), std::move(inDef), inExpiration, isMemberOnly, inGiftDelay);
  // The nearest ancestor with the script wins. Clearing the old value first keeps a repeated
  // set-up from holding on to a former location.
  _spawnLoc = nullptr;
  for (Engine::Transform* parent = transform()->parent(); parent && !_spawnLoc; parent = parent->parent())
    _spawnLoc = parent->gameObject()->GetComponent<LevelEventSpawnLocation_NocturnalFact>();
  if (!_spawnLoc) return Dbg::LogError("Nocturnal Facs: Cannot find nocturnal spawn location script");
  const std::string& fact = _spawnLoc->assignedFact;
  for (NocturnalFactModel& model : factModels) {
    Engine::GameObject* group = model.group.get();
    if (!group) continue;
    // A fact that matches no entry leaves the item without a group, since the others are
    // destroyed, not just hidden.
    if (model.factDefID == fact)
      group->SetActive(true);
    else
      Engine::Object::Destroy(group);
  }
  Dbg::Log("#RoomItem# " + uuid() + " shows fact " + fact);
}

void RoomItemSpawn_NocturnalAnimals::OnTouched(Touchable* inTouchable) {
  LevelEventSpawnLocation_NocturnalFact* location = _spawnLoc.get();
  if (!location) {
    // Without its location the item has no fact to show: it is used as a plain room item.
    RoomItemSpawn::OnTouched(inTouchable);
    return;
  }
  const Engine::Ref<RoomItemSpawn_NocturnalAnimals> self(this);
  const Engine::Ref<Touchable> touched(inTouchable);
  // The explicit base call matters: a virtual one would land in this override again and reopen the
  // window instead of using the item. Both `Ref`s are held because the window may close after the
  // item is gone.
  UI_Window_Facts::Open(location->assignedFact, gameObject()->name(), [self, touched] {
    if (self) self->RoomItemSpawn::OnTouched(touched.get());
  }, true);
}
