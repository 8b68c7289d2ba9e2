/*
 * Applies the server's lane records to the phantoms of a tower defense game. UpdatePath reads an
 * optional spawn, then a list of updates, and passes each update to the phantom with that id. A
 * phantom that is finished takes itself off its lane's list and the mini-map. The reads share one
 * stream, so each branch must consume exactly the fields of its record, in order. Gates, lane
 * warnings and the intro's completion callback are handled here as well.
 */
#include "minigames/towerdefense/MpTDPath.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/logging/Dbg.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
#include "minigames/towerdefense/MpTdMiniMap.h"
#include "minigames/towerdefense/MpTdUI.h"
#include "minigames/towerdefense/MultiplayerTowerDefenseGame.h"
#include "net/wire/XtReader.h"

namespace MiniGames::TowerDefense {

Engine::MemberTable MpTDPhantom::MakeMemberTable() {
  return Engine::MemberTableBuilder<MpTDPhantom>("MiniGames.TowerDefense.MpTDPhantom")
      .Field("phantomObject", &MpTDPhantom::phantomObject)
      .Field("centerTransform", &MpTDPhantom::centerTransform)
      .Build();
}
KVRT_BUNDLE_COMPONENT(MpTDPhantom);

Engine::MemberTable MpTDBarrier::MakeMemberTable() {
  return Engine::MemberTableBuilder<MpTDBarrier>("MiniGames.TowerDefense.MpTDBarrier").Build();
}
KVRT_BUNDLE_COMPONENT(MpTDBarrier);

Engine::MemberTable MpTDPath::MakeMemberTable() {
  return Engine::MemberTableBuilder<MpTDPath>("MiniGames.TowerDefense.MpTDPath")
      .Field("pathId", &MpTDPath::pathId)
      .Field("phantomParent", &MpTDPath::phantomParent)
      .Field("groupPathActive", &MpTDPath::groupPathActive)
      .Field("barriers", &MpTDPath::barriers)
      .Build();
}
KVRT_BUNDLE_COMPONENT(MpTDPath);

Engine::MemberTable MpTDIntroCutscene::MakeMemberTable() {
  return Engine::MemberTableBuilder<MpTDIntroCutscene>("MiniGames.TowerDefense.MpTDIntroCutscene").Build();
}
KVRT_BUNDLE_COMPONENT(MpTDIntroCutscene);

// --- phantom ---

void MpTDPhantom::Initialize(MpTDPath* lane, int32_t id, float speed, int32_t health) {
  _path = lane;
  _id = id;
  _defaultSpeed = speed;
  currentSpeed = speed;
  // Here -1 means that no gate is under attack.
  _barrierAttackID = -1;
  lastUpdatePosition = currentPosition = goalPosition = 0;
  _currentHealth = _visibleHealth = health;
}

// Field order is position, gate id, damage only when the id is not -1, then health. The branch for
// unknown ids in UpdatePath skips the same layout, so the two must change together.
void MpTDPhantom::UpdateFromServer(float heartbeat, XtReader& reader) {
  lastUpdatePosition = goalPosition;
  goalPosition = reader.ReadFloat();
  _barrierAttackID = reader.ReadInt();
  if (_barrierAttackID != -1) _barrierAttackDamage = reader.ReadInt();
  _currentHealth = reader.ReadInt();
  // Both values must be below 1. This method lowers _currentHealth alone, so a phantom whose
  // visible health is still positive stays on the lane for now.
  if (_currentHealth < 1 && _visibleHealth < 1) {
    if (MpTDPath* lane = _path.get()) lane->DestroyPhantom(this);
    DeathSequence();
  }
  // Covers the new distance within one heartbeat, but never below the default speed: from 10 to 16
  // in 2 seconds gives 3, or 4 if the default is 4. A heartbeat of 0 leaves the speed alone and
  // avoids the division.
  if (heartbeat > 0) currentSpeed = std::max(_defaultSpeed, (goalPosition - lastUpdatePosition) / heartbeat);
}

Engine::Vector3 MpTDPhantom::GetCenterPosition() {
  if (Engine::Transform* centre = centerTransform.get()) return centre->position();
  return transform()->position();
}

// --- gate ---

void MpTDBarrier::BuildBarrier(int32_t maxHealth) {
  barrierStage = 0;
  health = _maxHealth = maxHealth;
}

// --- lane ---

bool MpTDPath::Warning() const {
  const Engine::GameObject* group = groupPathActive.get();
  return group && group->activeSelf();
}

void MpTDPath::UpdatePath(float heartbeat, XtReader& reader) {
  ++recordsRead;
  // The spawn is handled before the updates, so a phantom created by this record can also be
  // updated by it.
  if (reader.ReadBool()) {
    const int32_t id = reader.ReadInt();
    const int32_t type = reader.ReadInt();
    const float speed = reader.ReadFloat();
    const int32_t health = reader.ReadInt();
    SpawnPhantom(id, type, speed, health);
  }
  const int32_t count = reader.ReadInt();
  for (int32_t i = 0; i < count; ++i) {
    const int32_t id = reader.ReadInt();
    if (MpTDPhantom* phantom = GetPhantom(id)) {
      phantom->UpdateFromServer(heartbeat, reader);
      continue;
    }
    Dbg::LogError("Tried to update a phantom that doesn't exist! ID: " + std::to_string(id));
    // The fields of an unknown phantom are still read and dropped, otherwise the next id would be
    // taken from the middle of this entry.
    reader.ReadFloat();
    if (reader.ReadInt() != -1) reader.ReadInt();
    reader.ReadInt();
  }
  // During a wave the group follows the count, switched only when its state differs. Between waves
  // it keeps what SetPathWarningActive set.
  if (!_betweenWaves)
    if (Engine::GameObject* group = groupPathActive.get(); group && group->activeSelf() != (count > 0))
      group->SetActive(count > 0);
}

void MpTDPath::SetPathWarningActive(bool active) {
  warningsSet.push_back(active);
  if (Engine::GameObject* group = groupPathActive.get()) group->SetActive(active);
  // Switching the warning off ends here; the shout is for switching it on, placed at the first
  // gate or at the zero vector without one.
  if (!active) return;
  MultiplayerTowerDefenseGame* game = MultiplayerTowerDefenseGame::instance();
  MpTdShoutManager* shouts = game ? game->shoutManager.get() : nullptr;
  MpTDBarrier* gate = barriers.empty() ? nullptr : barriers.front().get();
  if (shouts) shouts->PathHasPhantomsThisWave(relevantNpc, gate ? gate->transform()->position() : Engine::Vector3{});
}

void MpTDPath::SpawnPhantom(int32_t id, int32_t type, float speed, int32_t health) {
  MultiplayerTowerDefenseGame* game = MultiplayerTowerDefenseGame::instance();
  MpTDPhantom* prototype = game ? game->GetPhantomTemplate(type) : nullptr;
  // Without a prototype nothing is listed, so later updates for this id take the skipping branch
  // in UpdatePath. Past this line game is not null, because the prototype came from it.
  if (!prototype) return;
  MpTDPhantom* phantom = Engine::GameObject::Instantiate(*prototype, phantomParent.get() ? phantomParent.get() : transform());
  phantom->Initialize(this, id, speed, health);
  phantomList[id] = phantom;
  if (MpTdMiniMap* map = game->MiniMap()) map->TrackEnemy(phantom);
}

MpTDPhantom* MpTDPath::GetPhantom(int32_t id) const {
  const auto it = phantomList.find(id);
  return it == phantomList.end() ? nullptr : it->second.get();
}

// Takes the phantom off the list and the map but does not destroy its object; UpdateFromServer
// runs DeathSequence afterwards.
void MpTDPath::DestroyPhantom(MpTDPhantom* phantom) {
  destroyedPhantoms.push_back(phantom->Id());
  phantomList.erase(phantom->Id());
  MultiplayerTowerDefenseGame* game = MultiplayerTowerDefenseGame::instance();
  if (MpTdMiniMap* map = game ? game->MiniMap() : nullptr) map->Untrack(phantom);
}

// --- intro ---

void MpTDIntroCutscene::StartCutscene(std::function<void()> onComplete) {
  _storedCallback = std::move(onComplete);
  ++starts;
}

void MpTDIntroCutscene::OnComplete() {
  gameObject()->SetActive(false);
  // The stored callback is emptied before it runs, so a second call does nothing, and a callback
  // that starts the cutscene again keeps the new one it stores.
  if (auto action = std::exchange(_storedCallback, nullptr)) action();
}

}  // namespace MiniGames::TowerDefense
