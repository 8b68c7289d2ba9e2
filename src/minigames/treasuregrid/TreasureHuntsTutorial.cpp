/*
 * Records the tutorial calls by name and, on leaving, hands control back to the game and its
 * difficulty menu.
 */
#include "minigames/treasuregrid/TreasureHuntsTutorial.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "minigames/treasuregrid/TreasureHunts_UI_Manager.h"
#include "minigames/treasuregrid/TreasureHuntsGame.h"

namespace MiniGames::TreasureHunts {

Engine::MemberTable TreasureHuntsTutorial::MakeMemberTable() {
  return Engine::MemberTableBuilder<TreasureHuntsTutorial>("MiniGames.TreasureHunts.TreasureHuntsTutorial").Build();
}
KVRT_BUNDLE_COMPONENT(TreasureHuntsTutorial);

void TreasureHuntsTutorial::LeaveTutorial() {
  calls.emplace_back("LeaveTutorial");
  if (TreasureHuntsGame* game = TreasureHuntsGame::instance()) {
    // The puzzle is reset before the menu reopens, so a new difficulty is chosen with the
    // tutorial's board already dealt with.
    game->ResetPuzzle();
    if (game->uiManager) game->uiManager->EnableDifficultySelectionWindow(true);
  }
}

}  // namespace MiniGames::TreasureHunts
