#pragma once
// The unit animations of a dungeon turn, least form: made with the game, it keeps the current
// action the playback gives it (action, blocked flag, first report, hit count) and counts the
// plays asked of it; the deaths it plays are recorded by the dying unit's slot. Nothing is
// animated and no hit is spaced in time.
#include <cstdint>
#include <vector>

#include "minigames/dragondungeon/DragonDungeonUnits.h"

namespace MiniGames::DragonDungeon {

class DragonDungeonGame;

class DDAnimationManager {
 public:
  explicit DDAnimationManager(DragonDungeonGame* inGame) : game(inGame) {}

  DragonDungeonGame* game = nullptr;
  const ActionData* currentAction = nullptr;
  bool blocked = false;
  DragonDungeonTurnReport currentReport;
  int32_t hitCount = 0;
  int32_t actionsSet = 0;
  int32_t actionsPlayed = 0;
  std::vector<int32_t> deaths;

  void SetCurrentAction(const ActionData* action, bool isBlocked, const DragonDungeonTurnReport& report,
                        int32_t hits) {
    currentAction = action;
    blocked = isBlocked;
    currentReport = report;
    hitCount = hits;
    ++actionsSet;
  }
  void DoActionAnimations() { ++actionsPlayed; }
  void PlayDeath(const DragonDungeonPlayerData& player) { deaths.push_back(player.pid); }
};

}  // namespace MiniGames::DragonDungeon
