// The member tables of the tower-defense scene parts that are plain recordings, and the carried
// items of a player.
#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
#include "minigames/towerdefense/MpTDPath.h"
#include "minigames/towerdefense/MpTdResourceNode.h"
#include "minigames/towerdefense/MpTdTower.h"
#include "minigames/towerdefense/MpTdEndgameCinematics.h"
#include "minigames/towerdefense/MpTdGatherVisuals.h"
#include "minigames/towerdefense/MpTdMiniMap.h"
#include "minigames/towerdefense/MpTdPlayerParticles.h"
#include "minigames/towerdefense/MpTdTutorial.h"
#include "minigames/towerdefense/MpTdUI.h"
#include "minigames/towerdefense/MpTdWorldPings.h"

namespace MiniGames::TowerDefense {

Engine::MemberTable MpTdMiniMap::MakeMemberTable() {
  return Engine::MemberTableBuilder<MpTdMiniMap>("MiniGames.TowerDefense.MpTdMiniMap").Build();
}
KVRT_BUNDLE_COMPONENT(MpTdMiniMap);

Engine::MemberTable MpTdUI::MakeMemberTable() {
  // The minimap reference is the one member named in these tables; the recorded lists and counters
  // of the parts are left out.
  return Engine::MemberTableBuilder<MpTdUI>("MiniGames.TowerDefense.MpTdUI").Field("miniMap", &MpTdUI::miniMap).Build();
}
KVRT_BUNDLE_COMPONENT(MpTdUI);

Engine::MemberTable MpTdShoutManager::MakeMemberTable() {
  return Engine::MemberTableBuilder<MpTdShoutManager>("MiniGames.TowerDefense.MpTdShoutManager").Build();
}
KVRT_BUNDLE_COMPONENT(MpTdShoutManager);

Engine::MemberTable MpTdInventoryDisplay::MakeMemberTable() {
  return Engine::MemberTableBuilder<MpTdInventoryDisplay>("MiniGames.TowerDefense.MpTdInventoryDisplay").Build();
}
KVRT_BUNDLE_COMPONENT(MpTdInventoryDisplay);

Engine::MemberTable MpTdGatherVisuals::MakeMemberTable() {
  return Engine::MemberTableBuilder<MpTdGatherVisuals>("MiniGames.TowerDefense.MpTdGatherVisuals").Build();
}
KVRT_BUNDLE_COMPONENT(MpTdGatherVisuals);

Engine::MemberTable MpTdPlayerMarker::MakeMemberTable() {
  return Engine::MemberTableBuilder<MpTdPlayerMarker>("MiniGames.TowerDefense.MpTdPlayerMarker").Build();
}
KVRT_BUNDLE_COMPONENT(MpTdPlayerMarker);

Engine::MemberTable MpTdPlayerParticles::MakeMemberTable() {
  return Engine::MemberTableBuilder<MpTdPlayerParticles>("MiniGames.TowerDefense.MpTdPlayerParticles").Build();
}
KVRT_BUNDLE_COMPONENT(MpTdPlayerParticles);

Engine::MemberTable MpTdEndgameCinematics::MakeMemberTable() {
  return Engine::MemberTableBuilder<MpTdEndgameCinematics>("MiniGames.TowerDefense.MpTdEndgameCinematics").Build();
}
KVRT_BUNDLE_COMPONENT(MpTdEndgameCinematics);

Engine::MemberTable MpTdBoostStreaks::MakeMemberTable() {
  return Engine::MemberTableBuilder<MpTdBoostStreaks>("MiniGames.TowerDefense.MpTdBoostStreaks").Build();
}
KVRT_BUNDLE_COMPONENT(MpTdBoostStreaks);

Engine::MemberTable MpTdTutorial::MakeMemberTable() {
  return Engine::MemberTableBuilder<MpTdTutorial>("MiniGames.TowerDefense.MpTdTutorial").Build();
}
KVRT_BUNDLE_COMPONENT(MpTdTutorial);

Engine::MemberTable MpTdWorldPings::MakeMemberTable() {
  return Engine::MemberTableBuilder<MpTdWorldPings>("MiniGames.TowerDefense.MpTdWorldPings").Build();
}
KVRT_BUNDLE_COMPONENT(MpTdWorldPings);

// --- minimap ---

void MpTdMiniMap::TrackNode(MpTdResourceNode* node) { nodes.emplace_back(node); }
void MpTdMiniMap::TrackPlayer(Engine::Transform* transform, Engine::Color color, bool isLocal, std::string avatarDefId,
                              const MpTdInventoryDisplay* /*carried*/) {
  players.push_back({transform, color, isLocal, std::move(avatarDefId)});
}
void MpTdMiniMap::TrackTower(MpTdTower* tower) { trackedTowers.emplace_back(tower); }
void MpTdMiniMap::TrackLane(MpTDPath* lane) { lanes.emplace_back(lane); }
// Only the gate is kept, so this list does not tell which lane a gate belongs to.
void MpTdMiniMap::TrackGate(MpTDBarrier* gate, MpTDPath* /*lane*/) { gates.emplace_back(gate); }
void MpTdMiniMap::TrackEnemy(Engine::Object* enemy) { enemies.emplace_back(enemy); }
// Adds to a separate list and removes nothing: the object stays in nodes, enemies or whichever
// list holds it, so those lists do not show what is still tracked.
void MpTdMiniMap::Untrack(Engine::Object* tracked) { untracked.emplace_back(tracked); }
void MpTdMiniMap::ShowPing(Engine::Vector3 point, Engine::Transform* from, bool sound) {
  pings.push_back({point, from, sound});
}

// Looks the marker up on each call instead of caching it, so this component must be attached to a
// game object.
MpTdPlayerMarker* MpTdPlayerParticles::Marker() { return gameObject()->GetComponent<MpTdPlayerMarker>(); }

// --- carried items ---

bool MpTdInventoryDisplay::SpawnItem(MpTdResourceType type) {
  // Capacity starts at 0, so nothing can be added until SetCapacity raises it. With capacity 3 the
  // third item fits and the fourth is refused. Lowering it below the current count removes
  // nothing; it blocks additions until enough items are gone.
  if (Count() >= capacity) return false;
  items.push_back(type);
  return true;
}

bool MpTdInventoryDisplay::TakeLast(MpTdResourceType type) {
  // Searching from the back picks the newest item of the type; the others keep their order.
  const auto last = std::find(items.rbegin(), items.rend(), type);
  if (last == items.rend()) return false;
  // erase needs a forward iterator, and base() points one element past the one a reverse iterator
  // refers to, hence the step first. With Stone, X, Stone, X and type Stone, the match is index 2;
  // base() alone would give index 3, the stepped one gives 2, leaving Stone, X, X.
  items.erase(std::next(last).base());
  return true;
}

bool MpTdInventoryDisplay::DespawnItem(MpTdResourceType type) {
  // A type that is not carried leaves both lists untouched, so this method records real removals
  // alone.
  if (!TakeLast(type)) return false;
  despawned.push_back(type);
  return true;
}

bool MpTdInventoryDisplay::BankResourceTo(Engine::Vector3 /*tower*/, Engine::Vector3 /*target*/, MpTdResourceType type,
                                          const std::function<void()>& onArrive) {
  // With no such item nothing is recorded and onArrive does not run, so a caller must handle false
  // itself.
  if (!TakeLast(type)) return false;
  banked.push_back(type);
  // Runs after the item is removed and recorded, so the action already sees the lowered CountOf;
  // an empty function is skipped.
  if (onArrive) onArrive();
  return true;
}

void MpTdInventoryDisplay::BankResource(MpTdTower* /*tower*/, MpTdResourceType type) {
  // The result is not consulted: banked gains an entry per call, whether or not an item of the
  // type was carried.
  TakeLast(type);
  banked.push_back(type);
}

int32_t MpTdInventoryDisplay::CountOf(MpTdResourceType type) const {
  return static_cast<int32_t>(std::count(items.begin(), items.end(), type));
}

}  // namespace MiniGames::TowerDefense
