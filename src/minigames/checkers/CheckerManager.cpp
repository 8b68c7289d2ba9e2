/*
 * Runs a two-player checkers match on this client: board taps become moves, moves are played out
 * and sent, and the opponent's legs arrive as messages and go through the same move routine. The
 * game state drives everything: taps count only in MyMove, a leg being played in WatchingTurn is
 * ours, and GameEnded stops turns and the clock. Jumps are first collected as a chain that can
 * still be taken back, then replayed leg by leg before the turn ends. The screen class at the end
 * owns the turn clock and calls back into the manager when our time is up, while the manager tells
 * it whose turn it is.
 */
#include "minigames/checkers/CheckerManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/logging/Dbg.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "minigames/checkers/CheckersMinigameUIManager.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/requests/MinigameXtHandler.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"

namespace MiniGames::PVPCheckers {

namespace {

// Seconds left in our own turn at which our clock appears; the opponent's clock shows from the
// start of their turn.
constexpr float kClockShownFrom = 10;
constexpr float kHurryUpFrom = 5;
constexpr float kInfoTextSeconds = 2;
constexpr float kInactiveExitSeconds = 5;

constexpr const char* kCheckersActorDef = "27400";
// Eight minutes: a game this long or longer earns the full payout, a shorter one a proportional
// share between the minimum and the maximum.
constexpr float kCheckersFullPayoutMs = 480000.0f;
constexpr float kCheckersLeaveDelay = 2.0f;
constexpr float kCheckersChainEndWait = 0.5f;
constexpr float kCheckersPieceLinger = 2.5f;

// A null cell gives empty text. A move without a capture therefore goes out with its last two
// fields empty, which is how OnMove on the other side tells it from a jump.
std::string CellText(const GameBoardCell* cell, bool row) {
  if (!cell) return std::string();
  return Invariant::ToString(row ? cell->gridPos.row : cell->gridPos.col);
}

}  // namespace

Engine::MemberTable CheckerData::MakeMemberTable() {
  return Engine::MemberTableBuilder<CheckerData>("CheckerData")
      .Field("maxGemPayout", &CheckerData::maxGemPayout)
      .Field("minGemPayout", &CheckerData::minGemPayout)
      .Field("gemsPerSingleJump", &CheckerData::gemsPerSingleJump)
      .Field("gemsPerDoubleJump", &CheckerData::gemsPerDoubleJump)
      .Field("gemsPerTripleJump", &CheckerData::gemsPerTripleJump)
      .Field("gemsPerQuadJump", &CheckerData::gemsPerQuadJump)
      .Build();
}

Engine::MemberTable CheckerManager::Player::MakeMemberTable() {
  using P = CheckerManager::Player;
  return Engine::MemberTableBuilder<P>("MiniGames.PVPCheckers.CheckerManager+Player")
      .Field("platformPosition", &P::platformPosition)
      .Field("platformHighlight", &P::platformHighlight)
      .Field("playerInfoIndex", &P::playerInfoIndex)
      .Field("playerId", &P::playerId)
      .Build();
}

Engine::MemberTable CheckerManager::MakeMemberTable() {
  using C = CheckerManager;
  return Engine::MemberTableBuilder<C>("MiniGames.PVPCheckers.CheckerManager")
      .Base<::MiniGameBase>()
      .Field("testOptions", &C::testOptions)
      .Field("player1", &C::player1)
      .Field("player2", &C::player2)
      .Field("uiManager", &C::uiManager)
      .Field("gameBoard", &C::gameBoard)
      .Field("journeySpeed", &C::journeySpeed)
      .Field("autoStartTime", &C::autoStartTime)
      .Field("coinJumpHeight", &C::coinJumpHeight)
      .Field("gemsLifeSpan", &C::gemsLifeSpan)
      .Field("turnTime", &C::turnTime)
      .Field("turnsForTie", &C::turnsForTie)
      .Build();
}
KVRT_BUNDLE_COMPONENT(CheckerManager);

Engine::MemberTable CheckersMinigameUIManager::MakeMemberTable() {
  return Engine::MemberTableBuilder<CheckersMinigameUIManager>("MiniGames.PVPCheckers.CheckersMinigameUIManager").Build();
}
KVRT_BUNDLE_COMPONENT(CheckersMinigameUIManager);

// In these messages the first payload field is at index 3. The handlers check the list size
// themselves before reading it, and a chat line must be a number from 0 to 3.
std::vector<::MiniGameBase::MessageMethod> CheckerManager::MinigameMessageMethods() {
  return {{"OnStart", {{"start"}}, [this](const Fields& list) { OnStart(list); }},
          {"OnStartTurn", {{"startTurn"}}, [this](const Fields& list) { OnStartTurn(list); }},
          {"OnMove", {{"move"}}, [this](const Fields& list) { OnMove(list); }},
          {"OnGameOver", {{"gameover"}}, [this](const Fields& list) { OnGameOver(list); }},
          {"OnEmote", {{"emote"}},
           [this](const Fields& list) {
             if (CheckersMinigameUIManager* ui = uiManager.get(); ui && list.size() > 3) ui->ShowOpponentEmote(list[3]);
           }},
          {"OnChat", {{"chat"}}, [this](const Fields& list) {
             int32_t line = 0;
             if (list.size() <= 3 || !Invariant::TryParseInt32(list[3], line) || line < 0 || line > 3) {
               Dbg::LogError("Checkers dropped a malformed chat");
               return;
             }
             if (CheckersMinigameUIManager* ui = uiManager.get()) ui->ShowOpponentChat(line);
           }}};
}

// --- start ---

void CheckerManager::HandleStartMessage(const Fields& list) {
  // The base handler runs before the fields are checked, so it has run even when the message is
  // then dropped. Fields 4 and 5 are the player ids, 6 and 7 the first player's inventory id and
  // name, 8 and 9 the second's.
  PVPGameBase::HandleStartMessage(list);
  SetExitGameIfFocusChange(true);
  int32_t ids[2] = {0, 0};
  int32_t invIds[2] = {0, 0};
  if (list.size() < 10 || !Invariant::TryParseInt32(list[4], ids[0]) || !Invariant::TryParseInt32(list[5], ids[1]) ||
      !Invariant::TryParseInt32(list[6], invIds[0]) || !Invariant::TryParseInt32(list[8], invIds[1])) {
    Dbg::LogError("Checkers dropped a malformed start message");
    return;
  }
  player1.playerId = ids[0];
  player2.playerId = ids[1];
  player1.playerInfoIndex = 0;
  player2.playerInfoIndex = 1;
  const std::string& name1 = list[7];
  const std::string& name2 = list[9];
  // The first name in the message is slot 0. Whether it equals our own name decides which slot is
  // ours, and the later winner and first-mover numbers are compared with that slot.
  inviter = name1 == UserInfo::Me::UserName();
  meIsPlayer1_ = inviter;
  _storedPlayerInfo.assign(2, {});
  // Stored info stays in server slot order, but the positions swap so that the local avatar stands
  // on player1's platform in either slot. SetHighlights relies on this when it lights player1's
  // platform for our turn.
  _storedPlayerInfo[0] = {name1, name1, invIds[0], inviter ? player1.platformPosition : player2.platformPosition,
                          nullptr, kCheckersActorDef, true};
  _storedPlayerInfo[1] = {name2, name2, invIds[1], inviter ? player2.platformPosition : player1.platformPosition,
                          nullptr, kCheckersActorDef, true};
  const std::string& opponentName = inviter ? name2 : name1;
  if (const auto other = UserInfo::GetByUserName(opponentName))
    if (CheckersMinigameUIManager* ui = uiManager.get())
      ui->SetPlayerUI(UserInfo::GetUserName(UserInfo::Me::User().get(), true), other->GetUserName(true));
  StartCoroutine(InitializeGame());
}

// Waits frame by frame until both avatars have loaded, then opens the how-to-play screen and sets
// up the board behind it. The last check keeps "ready" from being sent a second time when the
// player has already closed the screen.
Engine::Routine CheckerManager::InitializeGame() {
  SetUpAvatars(_storedPlayerInfo);
  while (!AllAvatarsFinishedLoading()) co_yield nullptr;
  if (CheckersMinigameUIManager* ui = uiManager.get()) ui->howToPlayShown = true;
  SetupGame();
  co_yield Engine::WaitForSeconds{autoStartTime};
  if (!_howToPlayClosed) OnHowToPlayClosed();
}

// Resets the state of one game, for the first start and for each rematch. The stopwatch starts
// here, so time spent on the how-to-play screen counts towards the payout too.
void CheckerManager::SetupGame() {
  _levelStopwatchStart = Engine::Time::time();
  gemsWon = 0;
  _piecesCaptured = _opponentPiecesCaptured = 0;
  _turnsSinceLastJump = 0;
  _tieConditionMet = false;
  resultGiven_ = false;
  if (CheckersMinigameUIManager* ui = uiManager.get()) {
    // -1 means that no tie countdown is running; the turn pop-up shows a countdown only for values
    // from 1 up.
    ui->turnsUntilTie = -1;
    ui->gemCounter = ui->myCaptures = ui->opponentCaptures = "0";
    ui->timedOutTwiceShownThisGame = false;
  }
  turnMovesAvailable.clear();
  if (GameBoard* board = gameBoard.get()) board->Setup();
}

void CheckerManager::OnHowToPlayClosed() {
  // With the opponent gone there is nobody to play, so neither the "ready" message nor the waiting
  // panel may follow.
  if (_otherPlayerLeft) return;
  _howToPlayClosed = true;
  MinigameXtHandler::SendMessage(miniGameID, {"ready", "-1"});
  if (CheckersMinigameUIManager* ui = uiManager.get()) {
    ui->howToPlayShown = false;
    ui->waitingShown = true;
  }
}

// --- turns ---

void CheckerManager::SetHighlights(bool mine) {
  // Here player1 stands for the local side, not for server slot 0.
  if (Engine::GameObject* h = player1.platformHighlight.get()) h->SetActive(mine);
  if (Engine::GameObject* h = player2.platformHighlight.get()) h->SetActive(!mine);
  if (CheckersMinigameUIManager* ui = uiManager.get()) ui->SetPlayerActive(mine);
}

void CheckerManager::OnStart(const Fields& list) {
  int32_t first = 0;
  if (list.size() <= 3 || !Invariant::TryParseInt32(list[3], first)) {
    Dbg::LogError("Checkers dropped a malformed start");
    return;
  }
  if (CheckersMinigameUIManager* ui = uiManager.get()) ui->waitingShown = false;
  _piecesJumpedThisTurn = 0;
  // The server names the slot that moves first; the same message makes one client start in MyMove
  // and the other wait.
  const bool mine = first == me().playerInfoIndex;
  gameState = mine ? CheckersGameState::MyMove : CheckersGameState::WaitForOpponentsMove;
  SetHighlights(mine);
}

void CheckerManager::OnStartTurn(const Fields& /*list*/) {
  turnMovesAvailable.clear();
  // The gem reward grows with each capture within a turn, so the count has to start again at zero
  // here.
  _piecesJumpedThisTurn = 0;
  if (CheckersMinigameUIManager* ui = uiManager.get(); ui && timedOutTurns == 2) ui->timedOutTwiceShown = false;
  gameState = CheckersGameState::MyMove;
  SetHighlights(true);
}

// Reached from MovePiece after a plain move and from HandleJumps after a whole chain. The first
// check matters because the opponent may leave or a result may arrive while a piece is still
// moving, and an ended game must not go back to waiting.
void CheckerManager::endTurn() {
  if (gameState == CheckersGameState::GameEnded) return;
  gameState = CheckersGameState::WaitForOpponentsMove;
  _timeRanOut = false;
  selectedCell = nullptr;
  if (GameBoard* board = gameBoard.get()) board->movesAvailable.clear();
  turnMovesAvailable.clear();
  // If the opponent has no move left, the game is won at once and "gameover" is sent instead of
  // "endTurn".
  if (OpponentCannotMove()) {
    playerWins();
    return;
  }
  SetHighlights(false);
  MinigameXtHandler::SendMessage(miniGameID, {"endTurn"});
}

// Tries the opponent's pieces one by one with MoveMaker and stops at the first that gets a move.
// With no opponent piece left the loop finds nothing, so capturing the last piece wins by the same
// test. The probing overwrites the board's movesAvailable.
bool CheckerManager::OpponentCannotMove() {
  GameBoard* board = gameBoard.get();
  if (!board) return true;
  for (const auto& ref : board->boardSquares) {
    GameBoardCell* cell = ref.get();
    const CheckerPiece* piece = cell ? cell->coin.get() : nullptr;
    if (!piece || piece->checkerType != CheckerPiece::CheckerType::NetworkPlayer) continue;
    board->MoveMaker(cell, piece->isKing, false, false, false);
    if (!board->movesAvailable.empty()) return false;
  }
  return true;
}

// --- taking a move ---

void CheckerManager::SetSelectedCell(GameBoardCell* cell) {
  GameBoard* board = gameBoard.get();
  // Taps are also ignored while a captured piece is still breaking, which _piecesActive counts.
  if (!cell || !board || gameState != CheckersGameState::MyMove || _piecesActive != 0) return;
  CheckerPiece* onCell = cell->coin.get();
  // A piece can be picked only while no jump of a chain has been taken; after the first leg the
  // player must go on with that piece or step back.
  if (onCell && onCell->checkerType == CheckerPiece::CheckerType::LocalPlayer && turnMovesAvailable.empty()) {
    GameBoardCell* previous = selectedCell.get();
    if (previous && previous->coin.get()) previous->coin->SetPickUpHighlight(false);
    // A second tap on the picked piece puts it down again.
    if (previous == cell) {
      selectedCell = nullptr;
      board->SetMoveHighlights(false);
      return;
    }
    selectedCell = cell;
    onCell->SetPickUpHighlight(true);
    if (CheckersMinigameUIManager* ui = uiManager.get()) ui->Play("PlayCheckerSelect");
    board->MoveMaker(cell, onCell->isKing, true, false, true);
    return;
  }
  GameBoardCell* selected = selectedCell.get();
  if (onCell || !selected) return;
  const GameBoard::MoveInfo* found = board->GetMove(cell);
  CheckersMinigameUIManager* ui = uiManager.get();
  if (found && !found->jumpedCell) {
    const GameBoard::MoveInfo move = *found;
    if (ui) ui->Play("PlayCheckerSelect");
    // Set before the routine starts: MovePiece reads this state to know that the leg is ours, must
    // be sent and ends our turn. It also blocks further taps.
    gameState = CheckersGameState::WatchingTurn;
    board->SetMoveHighlights(false);
    StartCoroutine(MovePiece(move));
  } else if (found) {
    // The jump is held by value, so it stays intact when MoveMaker below works out the next set of
    // moves.
    const GameBoard::MoveInfo jump = *found;
    if (ui) ui->Play("PlayCheckerSelect");
    CheckerPiece* piece = selected->coin.get();
    const bool king = piece && piece->isKing;
    selectedCell = cell;
    turnMovesAvailable.push_back(jump);
    board->MoveMaker(cell, king, true, true, true);
    // Further jumps are possible from the landing cell, so the piece is only shown there and the
    // turn waits for the next tap. Nothing has been sent and no captured piece removed yet. After
    // a time-out the chain stops at this first jump.
    if (!board->movesAvailable.empty() && !_timeRanOut) {
      cell->coin = piece;
      selected->coin = nullptr;
      if (piece) piece->transform()->SetPosition(cell->transform()->position());
      selected->SetHighlight(true);
      return;
    }
    gameState = CheckersGameState::WatchingTurn;
    // The chain is complete. The piece goes back to the cell where the chain began, because
    // HandleJumps replays the legs from the start and MovePiece takes the piece from each leg's
    // start cell. For a single jump it is already there.
    GameBoardCell* first = turnMovesAvailable.front().startCell.get();
    if (first && first != selected) {
      first->coin = piece;
      selected->coin = nullptr;
    }
    if (first && piece) piece->transform()->SetPosition(first->transform()->position());
    board->SetMoveHighlights(false);
    for (const GameBoard::MoveInfo& leg : turnMovesAvailable)
      if (GameBoardCell* start = leg.startCell.get()) start->SetHighlight(false);
    StartCoroutine(HandleJumps());
  } else if (cell->HighlightOn()) {
    if (ui) ui->Play("PlayCheckerSelect");
    CheckerPiece* piece = selected->coin.get();
    // Steps back along the chain to the tapped cell. With legs A to C and C to E, a tap on C drops
    // the second leg and leaves A to C, so the search for moves continues as a chain. A tap on A
    // drops both legs, and the piece is free to move anew.
    while (!turnMovesAvailable.empty()) {
      GameBoard::MoveInfo last = turnMovesAvailable.back();
      if (last.startCell.get() != cell) {
        if (GameBoardCell* end = last.endCell.get()) end->SetHighlight(false);
        turnMovesAvailable.pop_back();
        continue;
      }
      selectedCell = cell;
      selected->coin = nullptr;
      cell->coin = piece;
      if (piece) piece->transform()->SetPosition(cell->transform()->position());
      turnMovesAvailable.pop_back();
      board->MoveMaker(cell, piece && piece->isKing, true, !turnMovesAvailable.empty(), true);
      break;
    }
    return;
  } else {
    return;
  }
  // A move made by the player clears the count of timed-out turns, but one made by OnTimeRanOut
  // does not. Once the count is 2 it stays there, so the next time-out is the third even if the
  // player moved in between.
  if (!_timeRanOut && timedOutTurns != 2) timedOutTurns = 0;
}

// Plays a random move for a player whose time is up. The flag is set first because SetSelectedCell
// reads it, both to end a chain after one jump and to leave the time-out count alone; endTurn
// clears it.
void CheckerManager::OnTimeRanOut() {
  if (gameState != CheckersGameState::MyMove) return;
  _timeRanOut = true;
  GameBoard* board = gameBoard.get();
  if (!board) return;
  GameBoardCell* selected = selectedCell.get();
  if (selected && selected->coin.get()) selected->coin->SetPickUpHighlight(false);
  if (!turnMovesAvailable.empty()) {
    // The chain's piece goes back to where the chain began.
    GameBoardCell* first = turnMovesAvailable.front().startCell.get();
    if (first && selected && first != selected) {
      first->coin = selected->coin;
      selected->coin = nullptr;
      if (CheckerPiece* piece = first->coin.get()) piece->transform()->SetPosition(first->transform()->position());
    }
    for (const GameBoard::MoveInfo& leg : turnMovesAvailable) {
      if (GameBoardCell* start = leg.startCell.get()) start->SetHighlight(false);
      if (GameBoardCell* end = leg.endCell.get()) end->SetHighlight(false);
    }
    turnMovesAvailable.clear();
  }
  board->SetMoveHighlights(false);
  // Must be empty before the random pick below: choosing the cell that is already selected would
  // put the piece down instead of picking it up.
  selectedCell = nullptr;
  // On the third time-out no move is made. The screen then shows the inactivity panel once its
  // "time's up" text has gone, and leaves the game.
  if (++timedOutTurns == 3) return;
  std::vector<GameBoardCell*> movable;
  for (const auto& ref : board->boardSquares) {
    GameBoardCell* cell = ref.get();
    const CheckerPiece* piece = cell ? cell->coin.get() : nullptr;
    if (!piece || piece->checkerType != CheckerPiece::CheckerType::LocalPlayer) continue;
    board->MoveMaker(cell, piece->isKing, false, false, true);
    if (!board->movesAvailable.empty()) movable.push_back(cell);
  }
  board->movesAvailable.clear();
  if (movable.empty()) return;
  // Goes through the same path as two taps: the first call picks a movable piece and fills the
  // board's moves, the second takes one of them.
  SetSelectedCell(SharedUtils::Random(movable));
  const std::vector<GameBoard::MoveInfo> moves = board->movesAvailable;
  if (moves.empty()) return;
  SetSelectedCell(SharedUtils::Random(moves).endCell.get());
}

Engine::Routine CheckerManager::HandleJumps() {
  // A copy, because the member list can be cleared while the legs are still playing.
  const std::vector<GameBoard::MoveInfo> chain = turnMovesAvailable;
  for (const GameBoard::MoveInfo& leg : chain) co_yield MovePiece(leg);
  while (_piecesActive != 0) co_yield nullptr;
  co_yield Engine::WaitForSeconds{kCheckersChainEndWait};
  endTurn();
}

// Plays one leg for either side. The move is taken by value because the routine outlives the
// caller's variable. Our own legs are sent here, one message per leg, so a chain reaches the
// opponent as a series of moves.
Engine::Routine CheckerManager::MovePiece(GameBoard::MoveInfo move) {
  GameBoardCell* start = move.startCell.get();
  GameBoardCell* end = move.endCell.get();
  if (!start || !end) co_return;
  GameBoardCell* jumped = move.jumpedCell.get();
  const bool myLeg = gameState == CheckersGameState::WatchingTurn;
  if (myLeg)
    MinigameXtHandler::SendMessage(miniGameID, {"move", CellText(start, true), CellText(start, false),
                                                CellText(end, true), CellText(end, false), CellText(jumped, true),
                                                CellText(jumped, false)});
  DBG_LOG(std::string("#Checkers# ") + (myLeg ? "my" : "opponent's") + " move " + CellText(start, true) + "," +
          CellText(start, false) + " to " + CellText(end, true) + "," + CellText(end, false) +
          (jumped ? " over " + CellText(jumped, true) + "," + CellText(jumped, false) : std::string()));
  CheckersMinigameUIManager* ui = uiManager.get();
  if (ui && gameState == CheckersGameState::WatchingTurn && (ui->localClockShown || ui->opponentClockShown)) ui->HideClock();
  if (ui) ui->Play("PlayCheckerSelect");
  const Engine::Ref<CheckerPiece> piece = start->coin;
  // The board changes hands at once, before the first wait; only the visible piece follows later.
  // Code that reads the cells meanwhile sees the finished position, apart from the captured piece.
  end->coin = piece;
  start->coin = nullptr;
  start->SetHighlight(false);
  CheckerPiece* p = piece.get();
  if (!p) co_return;
  p->SetPickUpHighlight(false);
  const Engine::Ref<CheckerPiece> captured = jumped ? jumped->coin : Engine::Ref<CheckerPiece>();
  const bool local = p->checkerType == CheckerPiece::CheckerType::LocalPlayer;
  if (ui) ui->Play(p->isKing ? (local ? "PlayVardunJump" : "PlayPhantomJump") : "PlayCheckerMove");
  co_yield Engine::WaitForSeconds{p->isKing ? p->startJumpWaitKing : p->startJumpWaitStandard};
  // The piece may have been destroyed during the wait, for example by Cleanup, so the reference is
  // read again after a wait before it is used.
  if (!(p = piece.get())) co_return;
  p->transform()->SetPosition(end->transform()->position());
  // Half the jump clip passes before the captured piece breaks and half after it; a plain move
  // waits for the first half only.
  const float halfClip = (p->isKing ? p->kingJumpLength : p->standardJumpLength) * 0.5f;
  co_yield Engine::WaitForSeconds{halfClip};
  if (captured.get()) {
    // A capture by either side restarts the count towards a tie.
    _turnsSinceLastJump = 0;
    UpdateHUD(captured->checkerType == CheckerPiece::CheckerType::NetworkPlayer);
    StartCoroutine(RemovePiece(captured));
    if (jumped) jumped->coin = nullptr;
    co_yield Engine::WaitForSeconds{halfClip};
  }
  if (!(p = piece.get())) co_return;
  // The end rows are recognised by an exact world z of 0 or 7, so moving or scaling the board
  // would stop pieces from being crowned.
  const float depth = end->transform()->position().z;
  if ((depth == 7.0f || depth == 0.0f) && !p->isKing) {
    if (GameBoard* board = gameBoard.get()) board->kingMe(p);
    if (ui) ui->Play(local ? "PlaySpawnVardun" : "PlaySpawnPhantom");
    co_yield Engine::WaitForSeconds{p->kingKingLength};
    // A plain move that crowns a piece ends the turn here and is not counted towards a tie. After
    // a jump, HandleJumps ends the turn.
    if (gameState == CheckersGameState::WatchingTurn && !jumped) endTurn();
    co_return;
  }
  if (jumped) co_return;
  if (TieConditionsPossible()) {
    const int32_t t = turnsForTie;
    const int32_t n = _turnsSinceLastJump;
    // Only the side whose move reaches the limit declares the tie; the other client learns of it
    // through "gameover".
    if (n >= t) {
      if (gameState == CheckersGameState::WatchingTurn) {
        tieGame();
        co_return;
      }
    } else if (ui) {
      // Turns the moves made into a countdown from 5 to 1, each step lasting two moves. With
      // turnsForTie at 20, counts 10 and 11 show 5, 12 and 13 show 4, and 18 and 19 show 1.
      ui->turnsUntilTie = n <= t - 9 ? 5 : n <= t - 7 ? 4 : n <= t - 5 ? 3 : n <= t - 3 ? 2 : 1;
    }
  }
  if (gameState == CheckersGameState::WatchingTurn) endTurn();
}

// Also does the counting, so it must be called exactly once per plain move. A tie comes into
// question in the last ten moves before the limit and with fewer than three pieces on the board,
// both sides together. Once met, the condition holds until SetupGame resets it.
bool CheckerManager::TieConditionsPossible() {
  ++_turnsSinceLastJump;
  if (_turnsSinceLastJump < turnsForTie - 10) return false;
  if (_tieConditionMet) return true;
  if (CountPieces() >= 3) return false;
  _tieConditionMet = true;
  return true;
}

int32_t CheckerManager::CountPieces() const {
  int32_t n = 0;
  if (const GameBoard* board = gameBoard.get())
    for (const auto& ref : board->boardSquares)
      if (const GameBoardCell* cell = ref.get(); cell && cell->coin.get()) ++n;
  return n;
}

// True means that we captured an opponent's piece, which alone earns gems; false only raises the
// opponent's counter.
void CheckerManager::UpdateHUD(bool opponentPiece) {
  CheckersMinigameUIManager* ui = uiManager.get();
  if (!opponentPiece) {
    ++_opponentPiecesCaptured;
    if (ui) ui->opponentCaptures = Invariant::ToString(_opponentPiecesCaptured);
    return;
  }
  const CheckerData* tuning = data();
  const CheckerData defaults;
  const CheckerData& d = tuning ? *tuning : defaults;
  // The captures already made this turn pick the reward: the first pays the single rate, the
  // second the double, the third the triple and any later one the quad. Three in one turn pay the
  // first three rates added together.
  const int32_t before = _piecesJumpedThisTurn++;
  const int32_t reward = before == 0   ? d.gemsPerSingleJump
                         : before == 1 ? d.gemsPerDoubleJump
                         : before == 2 ? d.gemsPerTripleJump
                                       : d.gemsPerQuadJump;
  GiveGems(reward);
  gemsWon += reward;
  ++_piecesCaptured;
  if (ui) {
    ui->gemCounter = Invariant::ToString(gemsWon);
    ui->myCaptures = Invariant::ToString(_piecesCaptured);
  }
}

// Keeps _piecesActive raised while the piece breaks, which holds back taps and the end of a chain.
// The count falls even if the piece vanished meanwhile, or the game would stay blocked. The hidden
// piece is destroyed later, without holding anything up.
Engine::Routine CheckerManager::RemovePiece(Engine::Ref<CheckerPiece> piece) {
  CheckerPiece* p = piece.get();
  if (!p) co_return;
  ++_piecesActive;
  const bool king = p->isKing;
  if (CheckersMinigameUIManager* ui = uiManager.get()) ui->Play(king ? "PlayPhantomDeath" : "PlayShatterCheckers");
  co_yield Engine::WaitForSeconds{king ? p->kingDieLength : p->standardBreakLength};
  if ((p = piece.get())) {
    if (Engine::GameObject* model = (king ? p->king : p->standard).get()) model->SetActive(false);
    co_yield Engine::WaitForSeconds{king ? p->turnWaitKing : p->turnWaitStandard};
  }
  --_piecesActive;
  co_yield Engine::WaitForSeconds{kCheckersPieceLinger};
  if (CheckerPiece* gone = piece.get()) Engine::Object::Destroy(gone->gameObject());
}

// --- the opponent's legs ---

void CheckerManager::OnMove(const Fields& list) {
  // Fields 3 to 8 mirror what MovePiece sends: start row and column, end row and column, then the
  // jumped cell. An empty field 7 marks a plain move, for which only the first four are parsed.
  GameBoard* board = gameBoard.get();
  int32_t v[6] = {0, 0, 0, 0, 0, 0};
  bool ok = board && list.size() >= 9;
  const bool jump = ok && !list[7].empty();
  for (size_t i = 0; ok && i < (jump ? 6u : 4u); ++i) ok = Invariant::TryParseInt32(list[3 + i], v[i]);
  GridPos from{v[0], v[1]}, to{v[2], v[3]}, over{v[4], v[5]};
  GameBoardCell* start = ok ? board->GetCell(from, true) : nullptr;
  GameBoardCell* end = ok ? board->GetCell(to, true) : nullptr;
  GameBoardCell* jumped = ok && jump ? board->GetCell(over, true) : nullptr;
  const CheckerPiece* piece = start ? start->coin.get() : nullptr;
  // MovePiece does not check the rules itself, so the leg must start on an opponent's piece and
  // end on a free cell, and a jump must name an existing cell.
  if (!start || !end || (jump && !jumped) || !piece || piece->checkerType != CheckerPiece::CheckerType::NetworkPlayer ||
      (end->coin.get() && end != start)) {
    Dbg::LogError("Checkers dropped a malformed move");
    return;
  }
  GameBoard::MoveInfo move;
  move.startCell = start;
  move.endCell = end;
  if (jumped) move.jumpedCell = jumped;
  StartCoroutine(MovePiece(move));
}

// --- the end ---

void CheckerManager::playerWins() {
  // The result is sent and applied here without waiting for a reply.
  MinigameXtHandler::SendMessage(miniGameID, {"gameover", Invariant::ToString(me().playerInfoIndex)});
  HandleEndGame(me().playerInfoIndex);
}

void CheckerManager::tieGame() {
  MinigameXtHandler::SendMessage(miniGameID, {"gameover", "-1"});
  HandleEndGame(-1);
}

void CheckerManager::OnGameOver(const Fields& list) {
  int32_t winner = 0;
  if (list.size() <= 3 || !Invariant::TryParseInt32(list[3], winner)) {
    Dbg::LogError("Checkers dropped a malformed gameover");
    return;
  }
  HandleEndGame(winner);
}

// The winner is a server slot, or -1 for a tie. The state is set even when a result was already
// given, so turns and the clock stop in either case.
void CheckerManager::HandleEndGame(int32_t winner) {
  gameState = CheckersGameState::GameEnded;
  // One result per game: a relayed end after our own (or after the leave) pays nothing more.
  if (resultGiven_) return;
  resultGiven_ = true;
  const bool won = winner == me().playerInfoIndex;
  EWinCondition outcome = EWinCondition::TIE;
  if (winner == -1) {
    SetAvatarAnimation(0, "PVP_Fail", true);
    SetAvatarAnimation(1, "PVP_Fail", true);
  } else {
    SetAvatarAnimation(winner == 0 ? 0 : 1, "PVP_Celebrate", true);
    SetAvatarAnimation(winner == 0 ? 1 : 0, "PVP_Fail", true);
    outcome = won ? EWinCondition::SUCCESS : EWinCondition::FAILURE;
  }
  GameOver(outcome);
  const CheckerData* tuning = data();
  const CheckerData defaults;
  const CheckerData& d = tuning ? *tuning : defaults;
  const float elapsedMs = (Engine::Time::time() - _levelStopwatchStart) * 1000.0f;
  // The share of the payout range grows with playing time. With a range of 100 to 450, four
  // minutes give 275. The winner gets 250 after rounding down to a multiple of 50; a loser or a
  // tied player gets half, 137, which rounds to 100. The minimum is the floor after halving and
  // rounding.
  const float fraction = std::clamp(elapsedMs / kCheckersFullPayoutMs, 0.0f, 1.0f);
  auto payout = static_cast<int32_t>(static_cast<float>(d.minGemPayout) +
                                     static_cast<float>(d.maxGemPayout - d.minGemPayout) * fraction);
  if (!won) payout = static_cast<int32_t>(static_cast<double>(payout) * 0.5);
  payout = payout / 50 * 50;
  payout = std::max(payout, d.minGemPayout);
  GiveGems(payout);
  DBG_LOG("#Checkers# game over, winner " + Invariant::ToString(winner) + ", " + Invariant::ToString(payout) + " gems");
  if (CheckersMinigameUIManager* ui = uiManager.get()) ui->StartResults(gemsWon, payout);
}

void CheckerManager::HandleLeaveMessage(const Fields& list) {
  // A leave after the end only runs the base handling. Otherwise the game stops at once, so a move
  // still playing cannot end its turn, and the win follows after a short delay. If a "gameover"
  // arrives during that delay, its result stands.
  PVPGameBase::HandleLeaveMessage(list);
  OnOpponentLeave();
  if (gameState == CheckersGameState::GameEnded) return;
  gameState = CheckersGameState::GameEnded;
  _otherPlayerLeft = true;
  if (CheckersMinigameUIManager* ui = uiManager.get()) {
    ui->howToPlayShown = false;
    ui->waitingShown = false;
    ui->timedOutTwiceShown = false;
    ui->inactivityShown = false;
    ui->HideClock();
    ui->playerLeftShown = true;
  }
  StartCoroutine(OtherPlayerLeft());
}

Engine::Routine CheckerManager::OtherPlayerLeft() {
  co_yield Engine::WaitForSeconds{kCheckersLeaveDelay};
  HandleEndGame(me().playerInfoIndex);
}

// --- rematch ---

void CheckerManager::Cleanup() {
  // Clears the highlights and the remaining pieces before SetupGame, which empties the list of
  // legs needed to find the highlighted cells and then sets up the board again.
  if (GameBoard* board = gameBoard.get()) {
    board->SetMoveHighlights(false);
    for (const GameBoard::MoveInfo& leg : turnMovesAvailable)
      if (GameBoardCell* start = leg.startCell.get()) start->SetHighlight(false);
    for (const auto& ref : board->boardSquares)
      if (GameBoardCell* cell = ref.get())
        if (CheckerPiece* piece = cell->coin.get()) {
          Engine::Object::Destroy(piece->gameObject());
          cell->coin = nullptr;
        }
  }
  SetAvatarAnimation(0, "Action_Sit", false);
  SetAvatarAnimation(1, "Action_Sit", false);
  SetupGame();
}

// A rematch skips the how-to-play screen and reports "ready" straight away; the server's "start"
// then opens the first turn.
void CheckerManager::DoRematch() {
  Cleanup();
  OnHowToPlayClosed();
}

// --- the screen's turn clock (its least form's only behaviour; beside the game it drives) ---

int32_t CheckersMinigameUIManager::ShownSeconds(float remaining) {
  // Counts a second that has begun as a whole one: 9.4 shows 10 and 0.3 shows 1. Values below zero
  // never show a negative number.
  return std::max(0, static_cast<int32_t>(std::trunc(remaining)) + 1);
}

void CheckersMinigameUIManager::SetPlayerActive(bool mine) {
  turn = mine ? "mine" : "opponent";
  _myTurn = mine;
  const CheckerManager* game = CheckerManager::instance();
  // Both timers start equal, so the first tick compares against a full turn and sees no threshold
  // crossed.
  _currentTurnTimer = _lastTurnTimer = static_cast<float>(game ? game->turnTime : 20);
  if (mine) {
    Play("PlayPopUpPlayerName");
    timerActive = false;
    localClockShown = opponentClockShown = false;
  } else {
    timerActive = true;
    Play("PlayTimerPopUp");
    opponentClockShown = true;
    localClockShown = false;
    opponentClock = ShownSeconds(_currentTurnTimer);
  }
  TurnPopUp_tweenComplate();
}

void CheckersMinigameUIManager::TurnPopUp_tweenComplate() {
  const CheckerManager* game = CheckerManager::instance();
  // The tie countdown comes before the warning about two timed-out turns. When it takes the
  // warning's place, infoTweenComplete shows the warning after the text has gone.
  if (turnsUntilTie > 1) {
    ShowInfoText("35078 " + std::to_string(turnsUntilTie));
  } else if (turnsUntilTie == 1) {
    ShowInfoText("35077");
  } else if (!timedOutTwiceShownThisGame && game && game->timedOutTurns == 2 &&
             game->gameState == CheckersGameState::WaitForOpponentsMove) {
    timedOutTwiceShown = true;
    timedOutTwiceShownThisGame = true;
  }
}

void CheckersMinigameUIManager::ShowInfoText(const std::string& text) {
  infoTexts.push_back(text);
  StartCoroutine(HideInfoText());
}

Engine::Routine CheckersMinigameUIManager::HideInfoText() {
  co_yield Engine::WaitForSeconds{kInfoTextSeconds};
  infoTweenComplete();
}

void CheckersMinigameUIManager::infoTweenComplete() {
  const CheckerManager* game = CheckerManager::instance();
  if (!game) return;
  if (turnsUntilTie > 0 && game->timedOutTurns == 2 && game->gameState == CheckersGameState::WaitForOpponentsMove) {
    // This does not set the once-per-game flag, which only limits the warning from the turn
    // pop-up.
    timedOutTwiceShown = true;
  } else if (game->timedOutTurns == 3 && !inactivityShown) {
    inactivityShown = true;
    StartCoroutine(InactiveExit());
  }
}

Engine::Routine CheckersMinigameUIManager::InactiveExit() {
  co_yield Engine::WaitForSeconds{kInactiveExitSeconds};
  btnClicked_gameOverInactivity_close();
}

void CheckersMinigameUIManager::btnClicked_gameOverInactivity_close() {
  inactivityShown = false;
  // Cancels a pending InactiveExit when the player closes the panel before its five seconds are
  // over, so that the game is not left twice.
  StopAllCoroutines();
  if (CheckerManager* game = CheckerManager::instance()) game->ExitGame();
}

void CheckersMinigameUIManager::HideClock() {
  localClockShown = opponentClockShown = false;
}

void CheckersMinigameUIManager::Update() { TickClock(Engine::Time::deltaTime()); }

void CheckersMinigameUIManager::TickClock(float deltaTime) {
  CheckerManager* game = CheckerManager::instance();
  if (!game) return;
  // The clock stands still while our own move is being played and after the end.
  if (game->gameState != CheckersGameState::MyMove && game->gameState != CheckersGameState::WaitForOpponentsMove) return;
  _lastTurnTimer = _currentTurnTimer;
  _currentTurnTimer -= deltaTime;
  const int32_t before = ShownSeconds(_lastTurnTimer);
  const int32_t shown = ShownSeconds(_currentTurnTimer);
  if (_myTurn) {
    // Comparing the last value with the new one makes the crossing fire once per turn, whatever
    // the frame length: a step from 10.1 to 9.9 shows the clock, the next step does not.
    if (_lastTurnTimer > kClockShownFrom && _currentTurnTimer <= kClockShownFrom) {
      Play("PlayTimerPopUp");
      timerActive = true;
      opponentClockShown = false;
      localClockShown = true;
    }
    if (_lastTurnTimer > kHurryUpFrom && _currentTurnTimer <= kHurryUpFrom) {
      ShowInfoText("27283");
      Play("PlayHurryUp");
    }
    if (_currentTurnTimer <= kClockShownFrom && shown != before) Play("PlayTimerTick");
    localClock = shown;
    // A move started by OnTimeRanOut leaves MyMove and so stops this clock. On the third time-out
    // no move follows, and the test of the count keeps this from firing again every frame.
    if (_currentTurnTimer <= 0 && game->timedOutTurns != 3) {
      Play("PlayTimesUp");
      ShowInfoText("27284");
      game->OnTimeRanOut();
    }
  } else if (timerActive) {
    opponentClock = shown;
    if (shown != before) Play("PlayTimerTick");
    // When the opponent's time is up, only the display stops here; their client makes the move,
    // and our turn starts with the "startTurn" message.
    if (_currentTurnTimer <= 0) {
      Play("PlayTimesUp");
      HideClock();
      timerActive = false;
    }
  }
}

}  // namespace MiniGames::PVPCheckers
