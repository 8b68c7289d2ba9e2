#pragma once
// Small pieces the games' scenes share: the receiver of popup button presses that have no
// callback of their own (the game's subclass branches on the popup type), and the value types and
// enumerations of the games.
#include <cstdint>

#include "core/SceneBehaviour.h"
#include "minigames/framework/MiniGamePopupType.h"

namespace MiniGames {

class MiniGameUIActions : public SceneBehaviour {
  KVRT_TYPE(MiniGameUIActions, SceneBehaviour, "MiniGames.MiniGameUIActions")

 public:
  MiniGameUIActions() = default;
  MiniGameUIActions(const MiniGameUIActions& other) : SceneBehaviour(other) {}

  virtual void ButtonGreen(MiniGamePopupType /*type*/) {}
  virtual void ButtonRed(MiniGamePopupType /*type*/) {}
  virtual void ButtonBlue(MiniGamePopupType /*type*/) {}
  virtual void ButtonX(MiniGamePopupType /*type*/) {}
  virtual void PopupClosed() {}
};

struct GridPos {
  int32_t row = 0;
  int32_t col = 0;
  GridPos() = default;
  GridPos(int32_t inRow, int32_t inCol) : row(inRow), col(inCol) {}
};

enum class Direction : int32_t { Left = 0, Right = 1, Up = 2, Down = 3 };
enum class PVPPlayer : int32_t { Player1 = 0, Player2 = 1, Both = 2, None = 3 };
enum class Difficulty : int32_t { Easy = 0, Medium = 1, Hard = 2, Expert = 3, Master = 4 };

}  // namespace MiniGames
