// Two players on a scripted relay server: the client (a live network manager on the simulated
// clock) and a peer with its own socket and the same rule code. One balloon duel to the round,
// the same balloons from the same seed, and a checkers duel to its end and the rematch "ready".
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "minigames/balloonpop/BalloonManager.h"
#include "minigames/balloonpop/PopNGameManager.h"
#include "minigames/balloonpop/PopNUIManager.h"
#include "minigames/checkers/CheckerManager.h"
#include "minigames/checkers/CheckersMinigameUIManager.h"
#include "minigames/checkers/GameBoard.h"
#include "minigames/relay/RelayDuels.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/KVRTServerEnvironment.h"
#include "net/connection/RealServerManager.h"
#include "support/FrameWaits.h"
#include "support/ScriptedRelayServer.h"
#include "support/client/DuelPeer.h"
#include "support/client/NetHarness.h"
#include "actors/AvatarManager.h"
#include "data/defs/AvatarDef.h"
#include "data/features/MiniGameDefs.h"
#include "minigames/framework/MiniGamePopupUIManager.h"
#include "model/ItemDefs.h"

namespace {

using Fields = std::vector<std::string>;
using TestSupport::DuelPeer;

// Runs a real client stack and a scripted opponent against one in-process relay server, so a duel
// is checked at both ends and on the wire. The fixture owns the server, the client's network
// harness and the peer. Each test logs both in, creates its game and then alternates between
// sending a message and pumping frames until its effect shows. Nothing moves outside that pump:
// sockets, game and peer advance only there. Slot order matters throughout, since slot 0 is the
// client and slot 1 the peer in the server's records and in winner numbers.
class DuelRelayTest : public ::testing::Test {
 protected:
  explicit DuelRelayTest(ScriptedRelayServer::Game game = ScriptedRelayServer::Game::BalloonPop)
      : relay_(game, {ScriptedRelayServer::Player{7, "ann", 5, {}}, ScriptedRelayServer::Player{8, "bob", 6, {}}}),
        net_(false, 1.0 / 60.0, TestSupport::NetHarness::Server::Live) {
    environment_.sfsURL = "127.0.0.1";
    // The port comes from the running server, so relay_ has to be constructed before this; its
    // place as first member ensures that.
    environment_.sfsPort = relay_.port();
    net_.network().SetConfig(environment_);
    AvatarManager::ResetStatics();
    stage_ = std::make_unique<RelayDuels::Stage>();
  }
  ~DuelRelayTest() override {
    // The stage goes first, while the local user, the user table and the avatar statics it was
    // built on still exist. Left to member destruction, it would outlive the resets below.
    stage_.reset();
    // This callback is static and would otherwise carry over into the next test.
    RealServerManager::onLoginParamsReceived = nullptr;
    UserInfo::Me::SetUser(nullptr);
    UserInfo::Clear();
    AvatarManager::ResetStatics();
  }
  // Frames of the client (its connection's events and the game's managed update) with the peer
  // polled between them, until `done` holds.
  bool Until(const std::function<bool()>& done) {
    FrameWait wait;
    // The limit is in real time because socket traffic does not follow the simulated clock. A
    // message that never arrives ends the wait after 20 seconds.
    wait.realLimit = std::chrono::milliseconds(20000);
    return RunFramesUntil(
        net_.t(),
        [&] {
          // Client events are handled before the game's update and the peer's poll, and `done` is
          // evaluated last, so a condition sees the state after all three have run in that frame.
          net_.server().MUpdate();
          if (game_) game_->MUpdate();
          peer_.Poll();
          return done();
        },
        wait);
  }
  void Run(float seconds) {
    // The target is on the simulated clock: 0.5 seconds at 1/60 per frame is about 30 frames,
    // however long they really take.
    const float until = Engine::Time::time() + seconds;
    Until([&] { return Engine::Time::time() >= until; });
  }
  // The client logs in first (slot 0, ann), then the peer (slot 1, bob).
  void BothLogIn() {
    RealServerManager::onLoginParamsReceived = [](const std::string&) {};
    net_.server().Connect();
    ASSERT_TRUE(Until([&] { return net_.server().IsLoggedIn(); }));
    // The log-in window makes the local user from the reply; here the test does.
    UserInfo::Me::SetUser(UserInfo::Create("ann", UserNameStatus::Moderated, 7));
    // Waiting for the server to count one accepted connection before the peer connects is what
    // fixes the slots. Without it the peer could take slot 0 and every index in the tests would be
    // swapped.
    ASSERT_TRUE(Until([&] { return relay_.Accepted() == 1; }));
    ASSERT_TRUE(peer_.Connect(relay_.port()));
    ASSERT_TRUE(peer_.LogIn());
  }
  // Matches whole messages only: the number of fields, their order and their text must all be
  // equal.
  static bool Has(const std::vector<Fields>& list, const Fields& wanted) {
    for (const Fields& f : list)
      if (f == wanted) return true;
    return false;
  }

  ScriptedRelayServer relay_;
  KVRTServerEnvironment environment_;
  TestSupport::NetHarness net_;
  DuelPeer peer_;
  std::unique_ptr<RelayDuels::Stage> stage_;
  ::MiniGameBase* game_ = nullptr;
};

class BalloonDuelRelayTest : public DuelRelayTest {
 protected:
  MiniGames::PopN::PopNGameManager* StartBalloonDuel() {
    MiniGames::PopN::PopNGameManager* game = RelayDuels::MakeBalloonDuel();
    // From here on Until() updates the game too; while game_ is null only the connection and the
    // peer run.
    game_ = game;
    return game;
  }
};

TEST_F(BalloonDuelRelayTest, BothPlayersReachTheRoundAndALeaverIsAnnounced) {
  using namespace MiniGames::PopN;
  // The seed must be set before both players are ready, as the server hands it out in "start".
  relay_.SetSeed(90210);
  BothLogIn();
  PopNGameManager* game = StartBalloonDuel();
  peer_.SendInGame("800", {"init"});
  ASSERT_TRUE(Until([&] { return !peer_.InGame("init").empty(); }));
  // The second field tells who sent a message: -1 for the server's own, a slot number for one
  // relayed from a player. The rest lists id, name and number for each player in slot order.
  EXPECT_EQ(peer_.InGame("init")[0], (Fields{"mm", "-1", "init", "7", "ann", "5", "8", "bob", "6"}));
  ASSERT_TRUE(Until([&] { return game->playerData(1).playerName == "bob"; }));
  EXPECT_EQ(game->myPlayerIndex(), 0);
  EXPECT_EQ(game->GetMyBalloonType(), BalloonType::Yellow);
  peer_.SendInGame("800", {"ready"});
  ASSERT_TRUE(Until([&] { return !peer_.InGame("start").empty(); }));
  EXPECT_EQ(peer_.InGame("start")[0], (Fields{"mm", "-1", "start", "90210"}));
  ASSERT_TRUE(Until([&] { return game->IsRoundActive(); }));
  // The test sends neither of these for the client, so this shows that the game itself sent each
  // exactly once.
  EXPECT_EQ(relay_.InGame(0), (std::vector<Fields>{{"init"}, {"ready"}}));

  peer_.Close();
  ASSERT_TRUE(Until([&] { return game->OpponentQuit(); }));
  EXPECT_TRUE(Has(relay_.Sent(0), {"ml", "-1", "8"}));
}

TEST_F(BalloonDuelRelayTest, TheSameSeedMakesTheSameBalloonsAndTheRoundEndsWithTheServersWinner) {
  using namespace MiniGames::PopN;
  relay_.SetSeed(90210);
  BothLogIn();
  PopNGameManager* game = StartBalloonDuel();
  peer_.SendInGame("800", {"init"});
  peer_.SendInGame("800", {"ready"});
  ASSERT_TRUE(Until([&] { return game->IsRoundActive(); }));
  // Taken on the frame where the round is first seen active; the first balloon of each kind is
  // timed from here.
  const float roundStart = Engine::Time::time();
  ASSERT_TRUE(Until([&] { return game->gameState() == GameState::GameState_RoundEnding; }));
  EXPECT_TRUE(Until([&] { return relay_.InGame(0).back() == Fields{"gameover"}; }));

  // The peer's timeline against what the client made: same ids, kinds and templates; each wait
  // the same, to the frame (the client's waits end on frame boundaries, so only gaps compare).
  const std::vector<DuelPeer::Balloon> expected = DuelPeer::BalloonTimeline(90210, {2, 3, 1, 2}, 60.0f);
  const std::vector<BalloonManager::Made>& made = game->balloons->made;
  // The pointer leads into the game's own list, so it is good only while no frames run. The loop
  // below runs none.
  const auto madeWith = [&](int32_t id) -> const BalloonManager::Made* {
    for (const BalloonManager::Made& m : made)
      if (m.id == id) return &m;
    return nullptr;
  };
  size_t compared = 0;
  // One slot per balloon kind, null until the first of that kind has been compared. The pointers
  // stay good because `expected` is not changed.
  const DuelPeer::Balloon* previous[4] = {};
  for (const DuelPeer::Balloon& want : expected) {
    if (want.time > 55.0f) continue;  // frame rounding may move the last ones past the end
    SCOPED_TRACE(want.id);
    const BalloonManager::Made* found = madeWith(want.id);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->type, want.type);
    EXPECT_EQ(found->templateIndex, want.templateIndex);
    // A reference to the slot, so that the assignment at the end of the loop stores this balloon
    // as the next one's predecessor.
    const DuelPeer::Balloon*& before = previous[static_cast<int>(want.type)];
    if (before) {
      // The lookup cannot be null here: a balloon becomes `before` only after its own lookup
      // passed the assertion.
      const float gap = found->time - madeWith(before->id)->time;
      // The tolerance is one frame plus a millisecond, about 0.0177 s. For a wait of 1.5 s, a gap
      // of 1.516 passes and 1.533 fails. Measured from the round's start, the rounding of many
      // waits could add up beyond it.
      EXPECT_NEAR(gap, want.time - before->time, 1.0 / 60 + 1e-3);
    } else {
      EXPECT_NEAR(found->time - roundStart, want.time, 1.0 / 60 + 1e-3);
    }
    before = &want;
    ++compared;
  }
  // Keeps the loop from passing with little or nothing compared, as it would on an empty timeline.
  EXPECT_GT(compared, 40u);

  // The argument is the winner's slot: 1 is bob, so the client at index 0 must end with FAILURE.
  relay_.SendGameOver(1);
  ASSERT_TRUE(Until([&] { return game->gameState() == GameState::GameState_GameEnded; }));
  ASSERT_TRUE(Until([&] { return game->uiManager->resultsShown; }));
  EXPECT_EQ(game->winCondition(), EWinCondition::FAILURE);
}

class CheckersDuelRelayTest : public DuelRelayTest {
 protected:
  CheckersDuelRelayTest() : DuelRelayTest(ScriptedRelayServer::Game::Checkers) {}
  MiniGames::PVPCheckers::CheckerManager* StartCheckers() {
    MiniGames::PVPCheckers::CheckerManager* game = RelayDuels::MakeCheckers();
    game_ = game;
    return game;
  }
  MiniGames::PVPCheckers::GameBoardCell* Cell(MiniGames::PVPCheckers::CheckerManager* game, int row, int col) {
    return RelayDuels::Cell(game, row, col);
  }
};

TEST_F(CheckersDuelRelayTest, ADuelToItsEndAndTheRematchReady) {
  using namespace MiniGames::PVPCheckers;
  BothLogIn();
  CheckerManager* game = StartCheckers();
  relay_.StartGame("900");
  // Looks at the latest message only; the emptiness check must come first because back() on an
  // empty list is undefined.
  ASSERT_TRUE(Until([&] { return !peer_.received().empty() && peer_.received().back()[0] == "ms"; }));
  EXPECT_EQ(peer_.received().back(), (Fields{"ms", "-1", "900", "", "7", "8", "5", "ann", "6", "bob"}));
  peer_.SendInGame("900", {"ready", "-1"});
  ASSERT_TRUE(Until([&] { return game->gameState == CheckersGameState::MyMove; }));
  EXPECT_TRUE(game->inviter);

  // The first call picks the piece, the second its destination.
  game->SetSelectedCell(Cell(game, 2, 2));
  game->SetSelectedCell(Cell(game, 3, 2));
  ASSERT_TRUE(Until([&] { return !peer_.InGame("startTurn").empty(); }));
  ASSERT_EQ(peer_.seenLegs.size(), 1u);
  // Each player sees the board from their own side, so the peer turns coordinates round: (row,
  // col) becomes (7 - row, 3 - col). The client's (2,2) to (3,2) is therefore (5,1) to (4,1) here,
  // while the wire keeps the sender's numbers.
  EXPECT_EQ(peer_.seenLegs[0].start.row, 5);
  EXPECT_EQ(peer_.seenLegs[0].start.col, 1);
  EXPECT_EQ(peer_.seenLegs[0].end.row, 4);
  EXPECT_EQ(peer_.seenLegs[0].end.col, 1);
  EXPECT_EQ(peer_.InGame("move")[0], (Fields{"mm", "0", "move", "2", "2", "3", "2", "", ""}));

  ASSERT_TRUE(peer_.MoveChecker("900", {2, 1}, {3, 1}));
  // The move alone does not pass the turn; the client waits for this message.
  peer_.SendInGame("900", {"endTurn"});
  ASSERT_TRUE(Until([&] { return game->gameState == CheckersGameState::MyMove; }));
  Run(1.5f);
  // The same turn in the other direction: the peer's end cell (3,1) is 7 - 3 = 4 and 3 - 1 = 2 on
  // the client's board.
  EXPECT_EQ(game->gameBoard->Snapshot()[CheckersRules::Index({4, 2})], CellSide::Opponent);

  peer_.SendInGame("900", {"gameover", "1"});
  ASSERT_TRUE(Until([&] { return game->gameState == CheckersGameState::GameEnded; }));
  EXPECT_EQ(game->winCondition(), EWinCondition::FAILURE);

  peer_.SendInGame("900", {"mr"});
  ASSERT_TRUE(Until([&] { return game->OpponentRematchRequested(); }));
  game->HandleRematch();
  peer_.SendInGame("900", {"ready", "-1"});
  // The peer keeps messages from both games, so the second "start" marks the rematch.
  ASSERT_TRUE(Until([&] { return peer_.InGame("start").size() == 2; }));
  EXPECT_EQ(relay_.InGame(0).back(), (Fields{"ready", "-1"}));
  std::vector<Fields> moves;
  for (const Fields& f : relay_.InGame(0))
    if (f[0] == "move") moves.push_back(f);
  EXPECT_EQ(moves, (std::vector<Fields>{{"move", "2", "2", "3", "2", "", ""}})) << "every leg is in the relay's record";
}

// A won duel pays its achievement and counts its play; the rematch the winner asks for first
// waits for the opponent's ask and restarts the same board.
TEST_F(CheckersDuelRelayTest, AWonDuelCountsItsPlayAndTheWinnersRematchRestartsOnTheOpponentsAsk) {
  using namespace MiniGames::PVPCheckers;
  // Answers for just two definitions, the avatar "10" and the user variable "4410", and gives null
  // for others. It is installed before log-in so that lookups made from then on find it.
  ItemDefs::Hooks().getDef = [](InventoryType kind, std::string_view id) -> std::shared_ptr<BaseDef> {
    if (kind == InventoryType::Avatar && id == "10") {
      auto def = std::make_shared<AvatarDef>();
      def->defID = "10";
      return def;
    }
    if (kind != InventoryType::UserVar || id != "4410") return nullptr;
    auto def = std::make_shared<BaseDef>();
    def->defID = "4410";
    return def;
  };
  MiniGames::MiniGamePopupUIManager* popups = RelayDuels::MakePopups();
  BothLogIn();
  CheckerManager* game = StartCheckers();
  auto def = std::make_shared<MiniGameDef>();
  def->defID = "900";
  def->gameCountVar = "4410";
  // Set before the game starts, since the play count sent after the win names this definition's
  // variable.
  game->miniGameDef = def;

  relay_.StartGame("900");
  ASSERT_TRUE(Until([&] { return game->AllAvatarsFinishedLoading() && game->_gameAvatarInfo.size() == 2; }));
  const Engine::Transform* stands[2] = {game->player1.platformPosition.get(), game->player2.platformPosition.get()};
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const ::MiniGameBase::MiniGameAvatarInfo& seat = game->_gameAvatarInfo[i];
    EXPECT_EQ(seat.userName, i == 0 ? "ann" : "bob");
    EXPECT_EQ(seat.avatarActorDefID, "27400");
    ASSERT_NE(seat.avatar.get(), nullptr);
    EXPECT_EQ(seat.avatar->transform()->parent(), stands[i]);
  }
  peer_.SendInGame("900", {"ready", "-1"});
  ASSERT_TRUE(Until([&] { return game->gameState == CheckersGameState::MyMove; }));

  // Winner slot 0 is the client, even though the peer sends the message.
  peer_.SendInGame("900", {"gameover", "0"});
  ASSERT_TRUE(Until([&] { return game->gameState == CheckersGameState::GameEnded; }));
  EXPECT_EQ(game->winCondition(), EWinCondition::SUCCESS);
  // A request of `command` whose parameters include `fields` ('%' joined), in the relay's record.
  const auto sent = [&](const std::string& command, const std::string& fields) {
    // Pumps frames while searching the whole record, so a request sent earlier counts too. The '%'
    // on both sides stops partial hits: "4410%1%1" does not match "%4410%1%10%".
    return Until([&] {
      for (const std::string& frame : relay_.Frames(0))
        if (frame.find("%" + command + "%") != std::string::npos && frame.find("%" + fields + "%") != std::string::npos)
          return true;
      return false;
    });
  };
  EXPECT_TRUE(sent("qpr", "45200%45199%1%900"));
  EXPECT_TRUE(sent("zs", "4410%1%1"));

  game->ShowRematchWindow();
  ASSERT_TRUE(popups->popupAlertChoiceRematch->gameObject()->activeSelf());
  popups->popupAlertChoiceRematch->ButtonGreen();
  ASSERT_TRUE(Until([&] { return !peer_.InGame("mr").empty(); }));
  EXPECT_EQ(relay_.InGame(0).back(), (Fields{"mr"}));
  // Gives a premature restart about 30 frames to show itself before the checks that nothing has
  // restarted.
  Run(0.5f);
  EXPECT_TRUE(popups->popupAlertWaitingForRematch->gameObject()->activeSelf());
  EXPECT_TRUE(game->GameHasEnded()) << "no restart before the opponent asks";

  peer_.SendInGame("900", {"mr"});
  ASSERT_TRUE(Until([&] { return !game->GameHasEnded(); }));
  peer_.SendInGame("900", {"ready", "-1"});
  ASSERT_TRUE(Until([&] { return peer_.InGame("start").size() == 2; }));
  EXPECT_FALSE(popups->popupAlertWaitingForRematch->gameObject()->activeSelf());
  EXPECT_EQ(relay_.InGame(0).back(), (Fields{"ready", "-1"}));
}

}  // namespace
