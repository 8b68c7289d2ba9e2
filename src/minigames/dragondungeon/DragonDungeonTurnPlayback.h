#pragma once
// The playback of a dungeon turn, least form: the turn routine records each turn it is started
// for (the side, its turn reports and status-damage reports as they stand), empties the
// status-damage reports, waits one frame, then sends "skc" unless "ge" arrived meanwhile, and
// clears the game's playback handle. No hit, status, death, respawn or heart is played.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace MiniGames::DragonDungeon {

class DragonDungeonGame;

class DragonDungeonTurnPlayback {
 public:
  struct PlayedTurn {
    bool isPlayerTurn = false;
    size_t reports = 0;
    size_t statusReports = 0;
  };
  // Every turn started, in order; reset by the game's start.
  inline static std::vector<PlayedTurn> played;

  static Engine::Routine TurnCinematic(Engine::Ref<DragonDungeonGame> game, uint64_t serial);
};

}  // namespace MiniGames::DragonDungeon
