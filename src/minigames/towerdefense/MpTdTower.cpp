/*
 * Ties a tower to its game and turns the tower's part of a server update into shot records,
 * finding the lane through the game and the phantom through that lane. Init must come first, as
 * without a game shots are read but not recorded.
 */
#include "minigames/towerdefense/MpTdTower.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
#include "minigames/towerdefense/MpTDPath.h"
#include "minigames/towerdefense/MultiplayerTowerDefenseGame.h"
#include "net/wire/XtReader.h"

namespace MiniGames::TowerDefense {

Engine::MemberTable MpTdTower::MakeMemberTable() {
  return Engine::MemberTableBuilder<MpTdTower>("MiniGames.TowerDefense.MpTdTower")
      .Field("towerId", &MpTdTower::towerId)
      .Build();
}
KVRT_BUNDLE_COMPONENT(MpTdTower);

Engine::MemberTable MpTdSkarnCannon::MakeMemberTable() {
  return Engine::MemberTableBuilder<MpTdSkarnCannon>("MiniGames.TowerDefense.MpTdSkarnCannon").Build();
}
KVRT_BUNDLE_COMPONENT(MpTdSkarnCannon);

void MpTdTower::Init(MultiplayerTowerDefenseGame* game) {
  _game = game;
  SetEnabled(true);
  ++inits;
}

void MpTdTower::UpdateFromServer(float /*heartbeat*/, XtReader& reader) {
  if (!reader.ReadBool()) return;
  Shot shot;
  // All three fields are read before the lane is looked up, so a dropped shot still leaves the
  // reader at the end of its record.
  shot.lane = reader.ReadInt();
  shot.phantomId = reader.ReadInt();
  shot.damage = reader.ReadInt();
  MultiplayerTowerDefenseGame* game = _game.get();
  const MpTDPath* lane = game ? game->GetPath(shot.lane) : nullptr;
  if (!lane) return;
  shot.phantomFound = lane->GetPhantom(shot.phantomId) != nullptr;
  shots.push_back(shot);
}

bool MpTdTower::TryGetIconPosition(int32_t resourceType, int32_t slot, Engine::Vector3& position) {
  const auto it = iconSlots.find(resourceType);
  // With iconSlots {2: 3}, slots 0 to 2 of type 2 lie 1, 2 and 3 units above the tower; slot 3, a
  // negative slot or another type resets position and gives false.
  if (it == iconSlots.end() || slot < 0 || slot >= it->second) {
    position = {};
    return false;
  }
  position = transform()->position() + Engine::Vector3{0, 1.0f + static_cast<float>(slot), 0};
  return true;
}

void MpTdSkarnCannon::Init(int32_t id, MultiplayerTowerDefenseGame* /*game*/) { _cannonId = id; }

}  // namespace MiniGames::TowerDefense
