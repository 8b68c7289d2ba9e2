#pragma once
// The floor map scene of the dungeon, least form: it keeps the map, game and UI it was set up
// with, the room the party stands in and the one before (-1, -1 at first), the votes announced
// (column, local) and the pawn actor, and counts the zooms and the times it was shown. Its map
// camera is `cam` (`MapCamera`); showing the map enables it. No rooms, lines, tallies or pawn
// walk are made, no tap is read and the camera is not moved.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Camera.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "minigames/dragondungeon/DungeonMap.h"

class ActorBase;

namespace MiniGames::DragonDungeon {

class DragonDungeonGame;
class DragonDungeonUI;

class WorldDungeonMap : public SceneBehaviour {
  KVRT_TYPE(WorldDungeonMap, SceneBehaviour, "MiniGames.DragonDungeon.WorldDungeonMap")
  KVRT_MEMBERS(WorldDungeonMap)

 public:
  WorldDungeonMap() = default;
  WorldDungeonMap(const WorldDungeonMap& other) = default;

  Engine::Ref<Engine::Camera> cam;

  // Recorded.
  DragonDungeonGame* game = nullptr;
  DragonDungeonUI* ui = nullptr;
  std::shared_ptr<DungeonMap> map;
  int32_t _currRow = -1, _currCol = -1, _prevRow = -1, _prevCol = -1;
  std::vector<std::pair<int32_t, bool>> votes;
  int32_t zooms = 0;
  int32_t shown = 0;
  Engine::Ref<ActorBase> pawn;

  Engine::Camera* MapCamera() const { return cam.get(); }
  void Setup(DragonDungeonGame* inGame, std::shared_ptr<DungeonMap> inMap, DragonDungeonUI* inUi) {
    game = inGame;
    map = std::move(inMap);
    ui = inUi;
  }
  void SetVisible(bool visible) {
    if (Engine::Camera* camera = cam.get()) camera->SetEnabled(visible);
    if (visible) ++shown;
  }
  void SetCurrentNode(int32_t row, int32_t col) {
    _prevRow = _currRow;
    _prevCol = _currCol;
    _currRow = row;
    _currCol = col;
  }
  void DoZoom() { ++zooms; }
  void OnVoteForNode(int32_t inCol, bool isLocal) { votes.emplace_back(inCol, isLocal); }
  void SetLocalPlayerPawnActor(ActorBase* actor);
};

}  // namespace MiniGames::DragonDungeon
