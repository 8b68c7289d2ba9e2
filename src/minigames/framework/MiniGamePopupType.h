#pragma once
// The popup layouts of a mini-game scene: 0 to 10 results, 11 to 19 alerts, 20 to 22 HUD
// elements no popup operation shows. A name ending in X has an extra close button.
#include <cstdint>

namespace MiniGames {

enum class MiniGamePopupType : int32_t {
  ResultSimplePVP = 0,
  ResultMultiRound = 1,
  ResultSingleRound = 2,
  ResultMultiLevel = 3,
  ResultMultiLevelNoQuit = 4,
  ResultSingleRoundMultiplayer = 5,
  ResultSingleRoundMultiplayer8up = 6,
  ResultMultiLevelFunFactHoriz = 7,
  ResultMultiLevelFunFactVert = 8,
  ResultSingleRoundFunFact = 9,
  ResultSimpleMultiLevel = 10,
  AlertSimple = 11,
  AlertSimpleX = 12,
  AlertChoice = 13,
  AlertChoiceX = 14,
  AlertChoiceRetryMenu = 15,
  AlertChoiceRetryMenuX = 16,
  AlertChoiceThreeX = 17,
  AlertChoiceRematch = 18,
  AlertWaitingForRematch = 19,
  HUDCloseButton = 20,
  HUDCountdown321 = 21,
  HUDTimer = 22,
};

}  // namespace MiniGames
