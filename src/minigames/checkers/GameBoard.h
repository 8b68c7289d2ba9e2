#pragma once
// The checkers board: 32 playable cells (`boardSquares`, entry row × 4 + col), the pieces on
// them and the move generation of `CheckersRules` over them. `GetCell` gives none off the board;
// with the mirror flag the position is first turned to the other player's view (and the record
// passed in changed). `MoveMaker` fills `movesAvailable` (showing the current chain's start
// markers, and the end markers with the highlight flag); `SetMoveHighlights(false)` hides the
// end markers and empties the list. A tap (pointer down) in the local player's move is cast
// from `gameCamera`; a cell hit on the object or its children goes to the game.
#include <cstdint>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "minigames/checkers/CheckersRules.h"

namespace Engine {
class Camera;
class GameObject;
}  // namespace Engine

namespace MiniGames::PVPCheckers {

class CheckerManager;

class CheckerPiece : public SceneBehaviour {
  KVRT_TYPE(CheckerPiece, SceneBehaviour, "MiniGames.PVPCheckers.CheckerPiece")
  KVRT_MEMBERS(CheckerPiece)

 public:
  enum class CheckerType : int32_t { LocalPlayer = 0, NetworkPlayer = 1 };

  CheckerPiece() = default;
  CheckerPiece(const CheckerPiece& other) = default;

  Engine::Ref<Engine::GameObject> standard, king;
  Engine::Ref<Engine::GameObject> coinHighlight, kingHighlight;
  // Clip lengths (seconds) that time a move.
  float standardJumpLength = 0.5f;
  float standardBreakLength = 0.5f;
  float kingJumpLength = 0.5f;
  float kingDieLength = 1.0f;
  float kingKingLength = 0.5f;
  float startJumpWaitStandard = 0.07f;
  float startJumpWaitKing = 0.5f;
  float gemWaitStandard = 0;
  float gemWaitKing = 2.25f;
  float turnWaitStandard = 0.5f;
  float turnWaitKing = 0.5f;
  bool isKing = false;
  CheckerType checkerType = CheckerType::LocalPlayer;

  void SetPickUpHighlight(bool on);
};

class GameBoardCell : public SceneBehaviour {
  KVRT_TYPE(GameBoardCell, SceneBehaviour, "MiniGames.PVPCheckers.GameBoardCell")
  KVRT_MEMBERS(GameBoardCell)

 public:
  GameBoardCell() = default;
  GameBoardCell(const GameBoardCell& other) = default;

  Engine::Ref<Engine::GameObject> highlightTemplate;
  Engine::Ref<CheckerPiece> coin;
  GridPos gridPos;
  Engine::Ref<Engine::GameObject> highlight;

  void SetHighlight(bool on);
  bool HighlightOn() const;

 protected:
  void Start() override;
};

class GameBoard : public SceneBehaviour {
  KVRT_TYPE(GameBoard, SceneBehaviour, "MiniGames.PVPCheckers.GameBoard")
  KVRT_MEMBERS(GameBoard)

 public:
  struct MoveInfo {
    Engine::Ref<GameBoardCell> startCell;
    Engine::Ref<GameBoardCell> endCell;
    Engine::Ref<GameBoardCell> jumpedCell;
  };

  GameBoard() = default;
  GameBoard(const GameBoard& other) = default;

  Engine::Ref<Engine::Camera> gameCamera;
  Engine::Ref<CheckerPiece> alphaCoin, phantomCoin;
  std::vector<Engine::Ref<GameBoardCell>> boardSquares;
  std::vector<MoveInfo> movesAvailable;

  void Setup();
  GameBoardCell* GetCell(GridPos& pos, bool mirror) const;
  void MoveMaker(GameBoardCell* start, bool king, bool highlight, bool jumpsOnly, bool local);
  const MoveInfo* GetMove(const GameBoardCell* cell) const;
  void SetMoveHighlights(bool on);
  void kingMe(CheckerPiece* piece);
  // The sides on the cells now.
  CheckersRules::Grid Snapshot() const;
  // The cell a piece stands on, or none.
  GameBoardCell* CellOf(const CheckerPiece* piece) const;

 protected:
  void Update() override;

 private:
  CheckerPiece* Place(const CheckerPiece* source, GameBoardCell* cell);

  Engine::Ref<GameBoardCell> _board[CheckersRules::kRows][CheckersRules::kCols];
};

}  // namespace MiniGames::PVPCheckers
