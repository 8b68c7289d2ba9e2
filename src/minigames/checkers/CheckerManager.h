#pragma once
// The checkers duel between two devices. The game is client-authoritative: each client makes
// and checks its own moves (`CheckersRules` through `GameBoard`), plays the opponent's legs as
// they arrive (positions mirrored: row → 7 − row, column → 3 − column) and decides the end when
// its own move decides it. The server relays "move", "emote", "chat", "gameover" and "mr", turns
// "endTurn" into the other's "startTurn" and sends "start" with the first mover once both sent
// "ready". Each leg of a local move is sent as "move" (start row, column, end row, column,
// jumped row, column; the last two empty for a simple move) when it starts; a complete move
// then sends "endTurn". The opponent without a legal move loses.
//
// Incoming legs are checked before they are played: a cell off the board, no opponent piece on
// the start cell, an occupied end cell or a field that is not a number is logged
// ("Checkers dropped a malformed move") and the message dropped.
//
// Payout at the end: fraction = elapsed play / 8 minutes (0..1), truncate(min + (max − min) ×
// fraction), halved (truncated) unless the local player won, down to a multiple of 50, at least
// `minGemPayout`. Captures pay 5, 25, 50, then 150 gems within one turn (the defaults). The
// opponent leaving before the end wins the game for the local player after 2 s.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/MemberTable.h"
#include "engine/Routine.h"
#include "minigames/checkers/GameBoard.h"
#include "minigames/framework/MiniGameData.h"
#include "minigames/framework/PVPGameBase.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace MiniGames::PVPCheckers {

class CheckersMinigameUIManager;

struct CheckerData : MiniGameDataOf<CheckerData> {
  KVRT_MEMBERS(CheckerData)

 public:
  int32_t maxGemPayout = 600;
  int32_t minGemPayout = 50;
  int32_t gemsPerSingleJump = 5;
  int32_t gemsPerDoubleJump = 25;
  int32_t gemsPerTripleJump = 50;
  int32_t gemsPerQuadJump = 150;
};

enum class CheckersGameState : int32_t { HowToPlay = 0, MyMove = 1, WatchingTurn = 2, WaitForOpponentsMove = 3, GameEnded = 4 };
enum class TestOptions : int32_t { normal = 0, multiJump = 1, multiJump2 = 2, noMoves = 3, noMoves2 = 4, kingVsKing = 5, endGame = 6 };

class CheckerManager : public PVPGameBase<CheckerManager, CheckerData> {
  KVRT_TYPE(CheckerManager, ::MiniGameBase, "MiniGames.PVPCheckers.CheckerManager")
  KVRT_MEMBERS(CheckerManager)

 public:
  struct Player {
    KVRT_MEMBERS(Player)

   public:
    Engine::Ref<Engine::Transform> platformPosition;
    Engine::Ref<Engine::GameObject> platformHighlight;
    int32_t playerInfoIndex = 0;
    int32_t playerId = 0;
  };

  CheckerManager() = default;
  CheckerManager(const CheckerManager& other) : PVPGameBase(other) {}

  TestOptions testOptions = TestOptions::normal;
  Player player1, player2;
  Engine::Ref<CheckersMinigameUIManager> uiManager;
  Engine::Ref<GameBoard> gameBoard;
  float journeySpeed = 1;
  float autoStartTime = 10;
  float coinJumpHeight = 2;
  float gemsLifeSpan = 3;
  int32_t turnTime = 20;
  int32_t turnsForTie = 40;
  bool inviter = false;
  int32_t gemsWon = 0;
  int32_t timedOutTurns = 0;
  Engine::Ref<GameBoardCell> selectedCell;
  std::vector<GameBoard::MoveInfo> turnMovesAvailable;
  CheckersGameState gameState = CheckersGameState::HowToPlay;

  const Player& me() const { return meIsPlayer1_ ? player1 : player2; }
  const Player& opponent() const { return meIsPlayer1_ ? player2 : player1; }
  int32_t piecesCaptured() const { return _piecesCaptured; }
  int32_t opponentPiecesCaptured() const { return _opponentPiecesCaptured; }
  int32_t piecesActive() const { return _piecesActive; }
  int32_t turnsSinceLastJump() const { return _turnsSinceLastJump; }

  void HandleStartMessage(const Fields& list) override;
  void HandleLeaveMessage(const Fields& list) override;
  void DoRematch() override;

  void SetSelectedCell(GameBoardCell* cell);
  void OnHowToPlayClosed();
  // The local turn clock ran out: a chain under way is undone, and (below three expiries in a
  // row) a random move of a random piece that can move is played; a jump then ends after its
  // first leg.
  void OnTimeRanOut();
  void HandleResultsClosed() { ShowRematchWindow(); }
  void Cleanup();
  bool OpponentCannotMove();

 protected:
  std::vector<MessageMethod> MinigameMessageMethods() override;

 private:
  void OnStart(const Fields& list);
  void OnStartTurn(const Fields& list);
  void OnMove(const Fields& list);
  void OnGameOver(const Fields& list);
  void SetupGame();
  void endTurn();
  void playerWins();
  void tieGame();
  void HandleEndGame(int32_t winner);
  void SetHighlights(bool mine);
  void UpdateHUD(bool opponentPiece);
  bool TieConditionsPossible();
  int32_t CountPieces() const;
  Engine::Routine InitializeGame();
  Engine::Routine MovePiece(GameBoard::MoveInfo move);
  Engine::Routine HandleJumps();
  Engine::Routine RemovePiece(Engine::Ref<CheckerPiece> piece);
  Engine::Routine OtherPlayerLeft();

  std::vector<MiniGameAvatarInfo> _storedPlayerInfo;
  bool meIsPlayer1_ = true;
  bool _howToPlayClosed = false;
  bool _otherPlayerLeft = false;
  bool _tieConditionMet = false;
  bool _timeRanOut = false;
  bool resultGiven_ = false;
  int32_t _turnsSinceLastJump = 0;
  int32_t _piecesCaptured = 0;
  int32_t _opponentPiecesCaptured = 0;
  int32_t _piecesActive = 0;
  int32_t _piecesJumpedThisTurn = 0;
  float _levelStopwatchStart = 0;
};

}  // namespace MiniGames::PVPCheckers
