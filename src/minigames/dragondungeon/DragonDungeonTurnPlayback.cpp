/*
 * Runs a turn as a coroutine that holds the game by reference and looks it up again after its
 * wait, since the game may be gone by then.
 */
#include "minigames/dragondungeon/DragonDungeonTurnPlayback.h"

#include "minigames/dragondungeon/DragonDungeonGame.h"

namespace MiniGames::DragonDungeon {

Engine::Routine DragonDungeonTurnPlayback::TurnCinematic(Engine::Ref<DragonDungeonGame> game, uint64_t serial) {
  if (DragonDungeonGame* g = game.get()) {
    // Count before the clear below, or statusReports would be 0.
    played.push_back({g->_isPlayerTurn, g->_latestTurn.size(), g->_latestStatusTurn.size()});
    g->_latestStatusTurn.clear();
  }
  co_yield nullptr;
  DragonDungeonGame* g = game.get();
  if (!g) co_return;
  if (!g->_gameEndThisTurn) g->SendSkip();
  // A later turn's playback owns the handle from its start.
  if (g->_playbackSerial == serial) g->_playbackRunning = false;
}

}  // namespace MiniGames::DragonDungeon
