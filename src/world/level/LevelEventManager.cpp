/*
 * Finds where a room object belongs in the level and puts it there, at once or, for one def, by a
 * slow fall. The groups are gathered once into a list that lookups scan in order, so a request
 * arriving before this component's start still works, while a group added after the gathering is
 * not considered. Placing runs lookup, rotation and position in that order, and the fall goes on
 * in a coroutine after the call has returned.
 */
#include "world/level/LevelEventManager.h"

#include <algorithm>
#include <cstdlib>

#include "core/logging/Dbg.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"

namespace {

// Waits a frame before its first move, so the caller must have put the object at `from`. Progress
// is capped at 1 so a long last frame cannot overshoot `to`. Halfway, at 5 s of 10, the ease gives
// 1 - 0.5^3 = 0.875, leaving 1.25 of the 10 units to fall.
Engine::Routine DropRoomObjectIn(Engine::Ref<Engine::Transform> moved, Engine::Vector3 from, Engine::Vector3 to) {
  for (float elapsed = 0; elapsed < LevelEventManager::kDropSeconds;) {
    co_yield nullptr;
    // The object may be gone after the wait, so the reference is tested on each pass before it is
    // moved.
    if (!moved) co_return;
    elapsed += Engine::Time::deltaTime();
    const float t = Engine::EvaluateEase(Engine::Ease::OutCubic, std::min(elapsed / LevelEventManager::kDropSeconds, 1.0f));
    moved->SetPosition(from + (to - from) * t);
  }
}

}  // namespace

Engine::MemberTable LevelEventGroup::MakeMemberTable() {
  return Engine::MemberTableBuilder<LevelEventGroup>("LevelEventGroup")
      .Field("roomObjectDefIDs", &LevelEventGroup::roomObjectDefIDs)
      .Field("defName", &LevelEventGroup::defName)
      .Build();
}
KVRT_BUNDLE_COMPONENT(LevelEventGroup);

Engine::MemberTable LevelEventSpawnLocation_NocturnalFact::MakeMemberTable() {
  return Engine::MemberTableBuilder<LevelEventSpawnLocation_NocturnalFact>("LevelEventSpawnLocation_NocturnalFact")
      .Field("assignedFact", &LevelEventSpawnLocation_NocturnalFact::assignedFact)
      .Build();
}
KVRT_BUNDLE_COMPONENT(LevelEventSpawnLocation_NocturnalFact);

Engine::MemberTable LevelEventManager::MakeMemberTable() {
  return Engine::MemberTableBuilder<LevelEventManager>("LevelEventManager").Build();
}
KVRT_BUNDLE_COMPONENT(LevelEventManager);

void LevelEventManager::Awake() { instance_ = this; }

void LevelEventManager::Start() { CollectGroups(); }

// Clears the static only if it still points here, so a manager that awoke later keeps its place.
void LevelEventManager::OnDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
}

void LevelEventManager::CollectGroups() {
  if (collected_) return;
  collected_ = true;
  for (LevelEventGroup* group : gameObject()->GetComponentsInChildren<LevelEventGroup>(true)) groups_.emplace_back(group);
}

Engine::Transform* LevelEventManager::GetSpawnPoint(int index, const std::string& roomObjectDefID, int& realIndex) {
  CollectGroups();
  realIndex = -1;
  for (const auto& ref : groups_) {
    LevelEventGroup* group = ref.get();
    if (!group) continue;
    const auto& ids = group->roomObjectDefIDs;
    if (std::find(ids.begin(), ids.end(), roomObjectDefID) == ids.end()) continue;
    Engine::Transform* holder = group->transform();
    const int count = holder->childCount();
    // An empty group ends the search, even if a later group lists the same def; the check also
    // keeps the remainder below from dividing by zero.
    if (count == 0) return nullptr;
    // With 3 children, index 4 gives 1, and -4 gives -1, then 1. Taking the remainder first keeps
    // `abs` clear of the one int it cannot negate.
    realIndex = std::abs(index % count);
    return holder->GetChild(realIndex);
  }
  return nullptr;
}

void LevelEventManager::PlaceRoomObject(Engine::GameObject* object, const std::string& roomObjectDefID, int index) {
  int realIndex = -1;
  Engine::Transform* spawn = GetSpawnPoint(index, roomObjectDefID, realIndex);
  if (!spawn) {
    Dbg::LogError("spawnPoint is NULL for " + gameObject()->name());
    return;
  }
  if (!object) return;
  Engine::Transform* placed = object->transform();
  placed->SetRotation(spawn->rotation());
  const Engine::Vector3 target = spawn->position();
  if (roomObjectDefID != kDropInDefID) {
    placed->SetPosition(target);
    return;
  }
  const Engine::Vector3 from = target + Engine::Vector3(0, kDropHeight, 0);
  placed->SetPosition(from);
  StartCoroutine(DropRoomObjectIn(placed, from, target));
}
