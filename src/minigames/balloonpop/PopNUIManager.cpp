/*
 * Reports the closing of the how-to-play screen to the live game, if there is one, and records the
 * figures for the results.
 */
#include "minigames/balloonpop/PopNUIManager.h"

#include "minigames/balloonpop/PopNGameManager.h"

namespace MiniGames::PopN {

void PopNUIManager::BtnClicked_CloseHowToPlay() {
  howToPlayOpen = false;
  if (PopNGameManager* game = PopNGameManager::instance()) game->OnHowToPlayClosed();
}

void PopNUIManager::ShowResults(int32_t gems, int32_t score) {
  resultsShown = true;
  resultGems = gems;
  resultScore = score;
}

}  // namespace MiniGames::PopN
