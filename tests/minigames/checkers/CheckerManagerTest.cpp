// The checkers duel on a recording game-server connection: seating from the start message, the
// turns, local legs sent in local coordinates and the opponent's played mirrored, a multi-jump
// with its rewards, the payout by play time, the opponent leaving, malformed legs dropped, and
// the turn clock with its automatic moves.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "actors/Avatar_Network.h"
#include "core/LoadingManager.h"
#include "data/defs/AvatarDef.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "minigames/DuelTestHost.h"
#include "minigames/checkers/CheckerManager.h"
#include "minigames/checkers/CheckersMinigameUIManager.h"
#include "minigames/checkers/GameBoard.h"
#include "minigames/framework/PostPVPManager.h"
#include "model/AvatarInfo.h"
#include "model/ItemDefs.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/wire/XtReader.h"
#include "net/connection/RealServerManager.h"
#include "actors/AvatarManager.h"

namespace MiniGames::PVPCheckers {
namespace {

using Lines = std::vector<std::string>;

class CheckerManagerTest : public DuelTestHost {
 protected:
  // The definition hook and the avatar records have to be there before a game starts, because
  // seating the players loads an actor for the inventory ids 5 and 6 named in the start message.
  void SetUp() override {
    StartDuelHost("27400");  // replies are routed, not held
    // Only avatar definition "10" is answered, the one both players' records use; each other
    // request gets null.
    ItemDefs::Hooks().getDef = [](InventoryType kind, std::string_view id) -> std::shared_ptr<BaseDef> {
      if (kind != InventoryType::Avatar || id != "10") return nullptr;
      auto def = std::make_shared<AvatarDef>();
      def->defID = "10";
      return def;
    };
    UserInfo::Me::SetUser(UserInfo::Create("ann", UserNameStatus::Moderated, 7));
    Known("ann", 5);
    Known("bob", 6);
  }
  void TearDown() override {
    StopDuelHost();
    // The hooks are global, so they are reset to keep this fixture's definition out of other
    // tests.
    ItemDefs::ResetHooks();
  }
  // Gives a user an avatar record. An existing user is reused, as with ann, whose user SetUp made
  // with her id; bob is created here without one.
  static void Known(const std::string& user, int32_t invId) {
    auto owner = UserInfo::GetByUserName(user);
    if (!owner) owner = UserInfo::Create(user, UserNameStatus::Moderated);
    auto record = std::make_shared<AvatarInfo>(invId);
    record->setDefID("10");
    owner->AddAvatar(record);
  }
  // The type on the template is what tells the sides apart later: copies keep it, and Side reads
  // it back.
  CheckerPiece* PieceTemplate(const std::string& name, CheckerPiece::CheckerType type) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    go->SetActive(false);
    auto* piece = go->AddComponent<CheckerPiece>();
    piece->checkerType = type;
    return piece;
  }
  // Builds the manager, its UI, a full board and both stands on an inactive object, which is
  // activated and started only when all of them are connected.
  CheckerManager* MakeGame() {
    Engine::GameObject* go = Engine::GameObject::Create("checkers");
    go->SetActive(false);
    game_ = go->AddComponent<CheckerManager>();
    game_->miniGameID = "900";
    ui_ = Engine::GameObject::Create("checkersUi")->AddComponent<CheckersMinigameUIManager>();
    game_->uiManager = ui_;
    board_ = Engine::GameObject::Create("board")->AddComponent<GameBoard>();
    board_->alphaCoin = PieceTemplate("alpha", CheckerPiece::CheckerType::LocalPlayer);
    board_->phantomCoin = PieceTemplate("phantom", CheckerPiece::CheckerType::NetworkPlayer);
    Engine::GameObject* marker = Engine::GameObject::Create("marker");
    marker->SetActive(false);
    // Only the 32 playable squares exist, four to a row. Odd rows are shifted by one, so
    // neighbours lie diagonally: cell 10 is row 2, column 2 at x = 4, and its forward neighbours
    // are (3,1) at x = 3 and (3,2) at x = 5.
    for (int i = 0; i < 32; ++i) {
      Engine::GameObject* cellObject = Engine::GameObject::Create("cell" + std::to_string(i));
      const int row = i / 4, col = i % 4;
      cellObject->transform()->SetPosition({static_cast<float>(2 * col + row % 2), 0, static_cast<float>(row)});
      auto* cell = cellObject->AddComponent<GameBoardCell>();
      cell->highlightTemplate = marker;
      board_->boardSquares.emplace_back(cell);
    }
    game_->gameBoard = board_;
    for (CheckerManager::Player* side : {&game_->player1, &game_->player2}) {
      side->platformPosition = Engine::GameObject::Create("stand")->transform();
      side->platformHighlight = Engine::GameObject::Create("light");
    }
    go->SetActive(true);
    game_->MStart();
    return game_;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      t.Frames(1);
      if (game_) game_->MUpdate();
    }
  }
  // Rounds to the nearest frame of 0.0625 s, so the one-minute waits of the payout test are 960
  // frames each.
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / 0.0625f + 0.5f)); }
  // The game started with ann first (or second), ready sent and "start" naming `first`.
  void Begin(bool annFirst, int first) {
    MakeGame();
    // "ms" gives the two player ids and then an avatar id and a name for each, in seat order. The
    // seat is the number "start" uses to say who moves first.
    Arrive(annFirst ? "ms%-1%900%%7%8%5%ann%6%bob" : "ms%-1%900%%8%7%6%bob%5%ann");
    // The avatars get two frames to load before the how-to-play screen is closed, which is what
    // sends "ready".
    Frames(2);
    game_->OnHowToPlayClosed();
    Arrive("mm%-1%start%" + std::to_string(first));
  }
  // Rows count from the local player's side, so row 0 is the nearest, and a cell's index is row *
  // 4 + column.
  GameBoardCell* Cell(int row, int col) { return board_->boardSquares[static_cast<size_t>(row * 4 + col)].get(); }
  // Empties the board and places pieces: 'L' local, 'O' opponent.
  void Place(const std::vector<std::tuple<int, int, char>>& pieces) {
    // The old pieces are destroyed at once and their cells cleared, so no rule sees a leftover
    // piece when the next move is worked out.
    for (const auto& ref : board_->boardSquares)
      if (CheckerPiece* p = ref->coin.get()) {
        Engine::Object::DestroyImmediate(p->gameObject());
        ref->coin = nullptr;
      }
    for (const auto& [row, col, side] : pieces) {
      const CheckerPiece* source = side == 'L' ? board_->alphaCoin.get() : board_->phantomCoin.get();
      CheckerPiece* piece = Engine::GameObject::Instantiate(*source);
      // The copy is inactive like its template and has to be switched on.
      piece->gameObject()->SetActive(true);
      piece->transform()->SetPosition(Cell(row, col)->transform()->position());
      Cell(row, col)->coin = piece;
    }
  }
  char Side(int row, int col) {
    const CheckerPiece* p = Cell(row, col)->coin.get();
    if (!p) return '.';
    return p->checkerType == CheckerPiece::CheckerType::LocalPlayer ? 'L' : 'O';
  }

  CheckerManager* game_ = nullptr;
  CheckersMinigameUIManager* ui_ = nullptr;
  GameBoard* board_ = nullptr;
};

TEST_F(CheckerManagerTest, TheStartMessageSeatsTheLocalPlayerOnTheNearStand) {
  // Here ann is seat 1 and seat 1 starts, so the first move is hers although she is listed second.
  Begin(false, 1);
  EXPECT_FALSE(game_->inviter);
  EXPECT_EQ(game_->me().playerInfoIndex, 1);
  EXPECT_EQ(game_->me().playerId, 7);
  EXPECT_EQ(game_->opponent().playerId, 8);
  ASSERT_TRUE(game_->AllAvatarsFinishedLoading());
  EXPECT_EQ(game_->_gameAvatarInfo[1].userName, "ann");
  // The seat order is kept in the avatar list, but the near stand goes to the local player
  // whichever seat that is.
  EXPECT_EQ(game_->_gameAvatarInfo[1].avatar->transform()->parent(), game_->player1.platformPosition.get())
      << "the local avatar stands on player1's stand";
  EXPECT_EQ(game_->gameState, CheckersGameState::MyMove);
  EXPECT_TRUE(game_->player1.platformHighlight->activeSelf());
  EXPECT_FALSE(game_->player2.platformHighlight->activeSelf());
  EXPECT_EQ(InGame(), (std::vector<Lines>{{"ready", "-1"}}));
  // The opening position fills rows 0 to 2 for the local player and rows 5 to 7 for the opponent.
  EXPECT_EQ(Side(2, 2), 'L');
  EXPECT_EQ(Side(5, 1), 'O');
}

TEST_F(CheckerManagerTest, ALocalMoveIsSentInLocalCoordinatesAndTheOpponentsPlayedMirrored) {
  Begin(true, 0);
  game_->SetSelectedCell(Cell(2, 2));
  // From (2,2) at x = 4 both forward squares, (3,1) and (3,2), are free.
  ASSERT_EQ(board_->movesAvailable.size(), 2u);
  EXPECT_TRUE(Cell(3, 2)->HighlightOn());
  // Choosing one of the offered end cells while a piece is selected plays the move.
  game_->SetSelectedCell(Cell(3, 2));
  EXPECT_EQ(game_->gameState, CheckersGameState::WatchingTurn);
  // The fields are the start row and column, the end row and column, and the jumped cell, which
  // stays empty for a plain step.
  EXPECT_EQ(InGame().back(), (Lines{"move", "2", "2", "3", "2", "", ""})) << "sent when the leg starts";
  Seconds(1);
  EXPECT_EQ(Side(3, 2), 'L');
  EXPECT_EQ(Side(2, 2), '.');
  EXPECT_EQ(InGame().back(), (Lines{"endTurn"}));
  EXPECT_EQ(game_->gameState, CheckersGameState::WaitForOpponentsMove);

  // The opponent counts from its own side, so a cell turns into (7 - row, 3 - column) here: (2,1)
  // is (5,2) and (3,1) is (4,2).
  Arrive("mm%1%move%2%1%3%1%%");
  Seconds(1);
  EXPECT_EQ(Side(5, 2), '.');
  EXPECT_EQ(Side(4, 2), 'O');
  // The turn comes back with the server's "startTurn".
  Arrive("mm%-1%startTurn");
  EXPECT_EQ(game_->gameState, CheckersGameState::MyMove);
}

TEST_F(CheckerManagerTest, EachLegOfAMultiJumpIsItsOwnMoveThenOneEndTurn) {
  Begin(true, 0);
  // The jumps zigzag: from (0,3) over (1,2) to (2,2), then over (3,2) to (4,3). The piece at (7,0)
  // is out of reach and keeps the opponent in the game, so the two captures do not end it.
  Place({{0, 3, 'L'}, {1, 2, 'O'}, {3, 2, 'O'}, {7, 0, 'O'}});
  const int32_t gemsBefore = game_->TotalGemsGiven();
  game_->SetSelectedCell(Cell(0, 3));
  game_->SetSelectedCell(Cell(2, 2));  // over (1,2)
  EXPECT_EQ(game_->gameState, CheckersGameState::MyMove) << "another jump waits";
  game_->SetSelectedCell(Cell(4, 3));  // over (3,2)
  EXPECT_EQ(game_->gameState, CheckersGameState::WatchingTurn);
  // The legs play one after the other, so the wait is long enough for both and the end of the
  // turn.
  Seconds(8);
  const std::vector<Lines> sent = InGame();
  ASSERT_GE(sent.size(), 4u);
  // Looking from the end skips the "ready" sent at the start. Each leg names its own start, end
  // and jumped cell.
  EXPECT_EQ(sent[sent.size() - 3], (Lines{"move", "0", "3", "2", "2", "1", "2"}));
  EXPECT_EQ(sent[sent.size() - 2], (Lines{"move", "2", "2", "4", "3", "3", "2"}));
  EXPECT_EQ(sent.back(), (Lines{"endTurn"}));
  EXPECT_EQ(Side(4, 3), 'L');
  EXPECT_EQ(Side(1, 2), '.');
  EXPECT_EQ(Side(3, 2), '.');
  EXPECT_EQ(game_->TotalGemsGiven() - gemsBefore, 30) << "5 for the first capture, 25 for the second";
  EXPECT_EQ(ui_->myCaptures, "2");
}

TEST_F(CheckerManagerTest, CapturingTheLastPieceWins) {
  Begin(true, 0);
  // The only opposing piece stands at (4,2), and the jump from (3,1) over it ends at (5,2).
  Place({{3, 1, 'L'}, {4, 2, 'O'}});
  game_->SetSelectedCell(Cell(3, 1));
  game_->SetSelectedCell(Cell(5, 2));
  Seconds(6);
  EXPECT_EQ(game_->gameState, CheckersGameState::GameEnded);
  // The local player is in seat 0, so the client reports that seat as the winner.
  EXPECT_EQ(InGame().back(), (Lines{"gameover", "0"}));
  EXPECT_EQ(game_->winCondition(), EWinCondition::SUCCESS);
}

TEST_F(CheckerManagerTest, TwoPiecesCountDownToATieOnTheClientWhoseMoveItWas) {
  Begin(true, 1);  // the opponent moves first: the local player makes the even moves
  Place({{3, 1, 'L'}, {7, 3, 'O'}});
  // Both pieces become kings so that they can step forward and back for 40 moves without running
  // out of board.
  board_->kingMe(Cell(3, 1)->coin.get());
  board_->kingMe(Cell(7, 3)->coin.get());
  std::vector<int32_t> shown;
  for (int move = 1; move <= 40; ++move) {
    if (move % 2 == 1) {
      // The opponent's king steps between its (0,0) and (1,0).
      Arrive(move % 4 == 1 ? "mm%1%move%0%0%1%0%%" : "mm%1%move%1%0%0%0%%");
      Seconds(1.5f);
      Arrive("mm%-1%startTurn");
    } else {
      const bool out = move % 4 == 2;
      game_->SetSelectedCell(Cell(out ? 3 : 4, 1));
      game_->SetSelectedCell(Cell(out ? 4 : 3, 1));
      Seconds(1.5f);
    }
    // One entry is kept per move, so the entry of move n is at index n - 1.
    shown.push_back(ui_->turnsUntilTie);
  }
  EXPECT_EQ(shown[28], -1) << "the 29th move";
  // What shows is half of the moves left to the 40th, rounded up: move 30 has ten left and shows
  // 5, move 31 has nine left and also shows 5, move 39 has one left and shows 1.
  EXPECT_EQ(std::vector<int32_t>(shown.begin() + 29, shown.begin() + 39),
            (std::vector<int32_t>{5, 5, 4, 4, 3, 3, 2, 2, 1, 1}))
      << "the 30th to the 39th";
  // The 40th move is an even one and so the local player's, which makes this client the one to
  // report the tie.
  EXPECT_EQ(InGame().back(), (Lines{"gameover", "-1"}));
  EXPECT_EQ(game_->winCondition(), EWinCondition::TIE);
}

TEST_F(CheckerManagerTest, ThePayoutGrowsWithPlayTime) {
  struct Case {
    const char* name;
    float minutes;
    const char* winner;
    int32_t payout;
  } cases[] = {{"win after 6 minutes", 6, "0", 450},
               {"loss after 6 minutes", 6, "1", 200},
               {"loss after 4 minutes", 4, "1", 150},
               {"win after 2 minutes", 2, "0", 150},
               {"win at once", 0, "0", 50},
               {"tie after 6 minutes", 6, "-1", 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Begin(true, 0);
    // The minutes are run frame by frame. The local turn expires once and a move is played for it;
    // after that the opponent's turn stays open because no "startTurn" arrives, so the game is
    // still going when "gameover" comes.
    Seconds(c.minutes * 60);
    const int32_t before = game_->TotalGemsGiven();
    Arrive(std::string("mm%1%gameover%") + c.winner);
    EXPECT_EQ(game_->TotalGemsGiven() - before, c.payout);
    EXPECT_EQ(ui_->resultPayout, c.payout);
    // The same end is sent twice to show that the second one adds nothing.
    Arrive(std::string("mm%1%gameover%") + c.winner);
    EXPECT_EQ(game_->TotalGemsGiven() - before, c.payout) << "one payout per game";
    Engine::Object::DestroyImmediate(game_->gameObject());
    game_ = nullptr;
  }
}

TEST_F(CheckerManagerTest, TheOpponentLeavingWinsTheGameAfterTwoSeconds) {
  MakeGame();
  Arrive("ms%-1%900%%7%8%5%ann%6%bob");
  Frames(2);
  // The opponent goes before the how-to-play screen is closed, so the win has to come without a
  // move having been made.
  Arrive("ml%-1%8");
  EXPECT_TRUE(ui_->playerLeftShown);
  // The win is looked for just before and just after the two seconds, at 1.875 s and 2.125 s.
  Seconds(1.875f);
  EXPECT_EQ(game_->winCondition(), EWinCondition::NOT_AVAILABLE);
  Seconds(0.25f);
  EXPECT_EQ(game_->winCondition(), EWinCondition::SUCCESS);
  Seconds(10);
  EXPECT_TRUE(InGame().empty()) << "no \"ready\" once the opponent left";
}

// A turn lasts 20 s. The waits add up from its start: 9.5, 10.5, 15.5, 19.625 and 20.125 s, so the
// last two lie on either side of the expiry.
TEST_F(CheckerManagerTest, TheTurnClockShowsItsLastTenSecondsAndPlaysAMoveWhenItRunsOut) {
  Begin(true, 0);
  Seconds(9.5f);
  EXPECT_FALSE(ui_->localClockShown) << "20 s on the clock, 10.5 left";
  Seconds(1);
  EXPECT_TRUE(ui_->localClockShown);
  EXPECT_EQ(ui_->localClock, 10) << "9.5 s left shows 10";
  EXPECT_TRUE(ui_->infoTexts.empty());
  Seconds(5);
  // 4.5 s are left, and the clock rounds up to 5.
  EXPECT_EQ(ui_->localClock, 5);
  EXPECT_EQ(ui_->infoTexts, (Lines{"27283"})) << "the hurry-up text";
  const size_t sent = InGame().size();
  Seconds(4.125f);
  EXPECT_EQ(InGame().size(), sent) << "0.375 s left";
  Seconds(0.5f);
  // The second text comes with the expiry itself, and the automatic move goes out in the same half
  // second.
  EXPECT_EQ(ui_->infoTexts, (Lines{"27283", "27284"}));
  EXPECT_EQ(game_->timedOutTurns, 1);
  ASSERT_EQ(InGame().size(), sent + 1);
  // Which piece is played is left open, so only the rows are checked: from the front row 2 to row
  // 3.
  const Lines move = InGame().back();
  ASSERT_EQ(move.size(), 7u);
  EXPECT_EQ(move[0], "move");
  EXPECT_EQ(move[1], "2") << "only the front row can move";
  EXPECT_EQ(move[3], "3");
  EXPECT_FALSE(ui_->localClockShown) << "the clock hides as the move starts";
  Seconds(1.5f);
  EXPECT_EQ(InGame().back(), (Lines{"endTurn"}));
  EXPECT_TRUE(ui_->opponentClockShown);
  EXPECT_EQ(ui_->opponentClock, 19) << "its first second gone since the turn ended";
  // The opponent's clock is only for show on this client: it runs down and hides, while the server
  // decides when that turn ends.
  Seconds(20);
  EXPECT_FALSE(ui_->opponentClockShown) << "the opponent's clock hides at 0";
  EXPECT_EQ(InGame().back(), (Lines{"endTurn"})) << "nothing is played for the opponent";
}

TEST_F(CheckerManagerTest, TwoExpiriesInARowStayCountedAndTheThirdPlaysNothing) {
  Begin(true, 0);
  // 21 s is one second more than a turn has, so the expiry falls inside the wait.
  const auto expire = [&] { Seconds(21); };
  // The opponent's turn passes without a move of its own (the server gives the turn back).
  const auto opponentsTurn = [&] {
    // The automatic move gets time to finish and send its "endTurn" before the turn is handed
    // back.
    Seconds(1.5f);
    Arrive("mm%-1%startTurn");
  };
  expire();
  EXPECT_EQ(game_->timedOutTurns, 1);
  opponentsTurn();
  expire();
  EXPECT_EQ(game_->timedOutTurns, 2);
  opponentsTurn();
  // An own move after two expiries in a row keeps the count.
  for (const auto& ref : board_->boardSquares) {
    // Looks for a local piece that can move, because the automatic moves before this may have
    // changed the front row. Choosing the first end cell offered then plays an ordinary move by
    // hand.
    GameBoardCell* cell = ref.get();
    if (!cell->coin || cell->coin->checkerType != CheckerPiece::CheckerType::LocalPlayer) continue;
    game_->SetSelectedCell(cell);
    if (!board_->movesAvailable.empty()) {
      game_->SetSelectedCell(board_->movesAvailable.front().endCell.get());
      break;
    }
    game_->SetSelectedCell(cell);  // no move: let go of it
  }
  ASSERT_EQ(game_->gameState, CheckersGameState::WatchingTurn);
  EXPECT_EQ(game_->timedOutTurns, 2);
  opponentsTurn();
  const size_t sent = InGame().size();
  // After the third expiry in a row no move goes out, so the turn stays with the local player.
  expire();
  EXPECT_EQ(game_->timedOutTurns, 3);
  EXPECT_EQ(InGame().size(), sent) << "the third expiry plays no move";
  EXPECT_EQ(game_->gameState, CheckersGameState::MyMove);
}

TEST_F(CheckerManagerTest, TwoExpiriesShowTheTimedOutCardAndAThirdLeavesTheGameAfterTheInactivityCard) {
  Begin(true, 0);
  const auto expire = [&] { Seconds(21); };
  expire();
  // The time lets the automatic move finish, because the card belongs to the opponent's turn that
  // follows it.
  Seconds(1.5f);
  EXPECT_FALSE(ui_->timedOutTwiceShown) << "one expiry";
  Arrive("mm%-1%startTurn");
  expire();
  Seconds(1.5f);
  ASSERT_EQ(game_->gameState, CheckersGameState::WaitForOpponentsMove);
  EXPECT_TRUE(ui_->timedOutTwiceShown) << "the opponent's turn after two expiries";
  Arrive("mm%-1%startTurn");
  EXPECT_FALSE(ui_->timedOutTwiceShown) << "the own turn hides it";
  // The clock runs out after 20 s, so this wait ends 1 s after the expiry. The later waits bring
  // that to 3, 6.5 and 7.5 s.
  expire();
  EXPECT_EQ(game_->timedOutTurns, 3);
  EXPECT_FALSE(ui_->inactivityShown) << "the time's-up text is still up, 1 s after it showed";
  Seconds(2);
  EXPECT_TRUE(ui_->inactivityShown) << "it hid 2 s after it showed";
  Seconds(3.5f);
  // The exit is read from its log line. The card came up 2 s after the expiry and stays for 5 s,
  // so the exit falls between the checks at 6.5 and 7.5 s.
  EXPECT_EQ(t.log().Count("#MiniGame# 900 exits after"), 0u);
  Seconds(1);
  EXPECT_EQ(t.log().Count("#MiniGame# 900 exits after"), 1u) << "5 s after the card";
  EXPECT_FALSE(ui_->inactivityShown);
}

TEST_F(CheckerManagerTest, TheTieCountdownShowsAfterTheTurnBanner) {
  Begin(true, 0);
  // The countdown is set by hand, which saves playing the 30 moves before it would show. A count
  // of 3 uses a text with the number added; a count of 1 has its own text without a number.
  ui_->turnsUntilTie = 3;
  Arrive("mm%-1%startTurn");
  ui_->turnsUntilTie = 1;
  Arrive("mm%-1%startTurn");
  EXPECT_EQ(ui_->infoTexts, (Lines{"35078 3", "35077"}));
}

TEST_F(CheckerManagerTest, AnExpiryDuringAChainUndoesItAndAJumpThenEndsAfterOneLeg) {
  Begin(true, 0);
  // (1,3) blocks the step: the jump over (1,2) is the piece's only move.
  Place({{0, 3, 'L'}, {1, 2, 'O'}, {1, 3, 'O'}, {3, 2, 'O'}, {7, 0, 'O'}});
  game_->SetSelectedCell(Cell(0, 3));
  game_->SetSelectedCell(Cell(2, 2));  // over (1,2); the next jump waits
  ASSERT_EQ(game_->gameState, CheckersGameState::MyMove);
  const size_t sent = InGame().size();
  // The turn runs out while the second jump is still waiting to be chosen, and the longer wait
  // after it gives the automatic move time to finish.
  Seconds(21);
  Seconds(8);
  const std::vector<Lines> all = InGame();
  // Drops what was sent before the expiry, so only the automatic play is compared.
  const std::vector<Lines> after(all.begin() + static_cast<long>(sent), all.end());
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[0], (Lines{"move", "0", "3", "2", "2", "1", "2"})) << "played again from the chain's first cell";
  EXPECT_EQ(after[1], (Lines{"endTurn"})) << "the jump ends after its first leg";
  // The piece rests where the first leg ended, although from there it could still jump the piece
  // at (3,2).
  EXPECT_EQ(Side(2, 2), 'L');
  EXPECT_EQ(Side(3, 2), 'O') << "the second capture is not made";
}

TEST_F(CheckerManagerTest, MalformedLegsAreLoggedAndDropped) {
  // The opponent moves first, so each leg arrives while one is expected and can be refused only
  // for what it says.
  Begin(true, 1);
  // Each line breaks one rule. The rows and columns are the sender's, so in the last one (1,1) to
  // (2,1) is (6,2) to (5,2) here, where a piece already stands.
  const char* moves[] = {"mm%1%move%2%1%3%9%%",   // end off the board
                         "mm%1%move%8%1%3%1%%",   // start off the board
                         "mm%1%move%4%1%3%1%%",   // no piece on the start cell
                         "mm%1%move%x%1%3%1%%",   // not a number
                         "mm%1%move%2%1%3%1%2%",  // a jumped cell without its column
                         "mm%1%move%1%1%2%1%%"};  // the end cell is taken
  for (const char* line : moves) {
    SCOPED_TRACE(line);
    const size_t logged = t.log().Count("Checkers dropped a malformed move");
    Arrive(line);
    // A leg accepted by mistake would have finished by now and would show up in the board check
    // below.
    Seconds(1.5f);
    EXPECT_EQ(t.log().Count("Checkers dropped a malformed move"), logged + 1);
  }
  // The opening position must be whole after all six lines, so no dropped leg moved or removed a
  // piece.
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 4; ++col) {
      SCOPED_TRACE(std::to_string(row) + "," + std::to_string(col));
      EXPECT_EQ(Side(row, col), row < 3 ? 'L' : row > 4 ? 'O' : '.');
    }
}

}  // namespace
}  // namespace MiniGames::PVPCheckers
