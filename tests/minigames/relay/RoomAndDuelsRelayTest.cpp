// One session of two players on the scripted relay server, the client (a live network manager on
// the simulated clock, on the small forest level) and the peer: a forest run to the server's
// "end", then a checkers duel to its "gameover" and the rematch's "ready", then a balloon duel to
// its results and the rematch question, the server moving both seats from game to game. Every
// in-game frame the client wrote is in the relay's record, in the order it was played.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "minigames/forestrun/ForestRunFixture.h"
#include "minigames/relay/RelayDuels.h"
#include "minigames/relay/RelayMatch.h"

namespace MiniGames::MazeRunner::ForestTests {
namespace {

using Fields = std::vector<std::string>;

class RoomAndDuelsRelayTest : public RelayMatch<ForestRunRig> {
 protected:
  RoomAndDuelsRelayTest() : RelayMatch(ScriptedRelayServer::Game::ForestRun, false, TestSupport::NetHarness::Server::Live) {}
  ~RoomAndDuelsRelayTest() override { stage_.reset(); }
  void StepGame() override {
    if (game_) {
      game_->MUpdate();
      for (const auto& o : game_->runObjectives)
        if (o) o->MUpdate();
    }
    if (duel_) duel_->MUpdate();
  }
  void Run(float seconds) {
    const float until = Engine::Time::time() + seconds;
    Until([&] { return Engine::Time::time() >= until; });
  }
  // Leaves the game on the screen for the next.
  void EndGame(::MiniGameBase* game) {
    if (game_ == game) game_ = nullptr;
    if (duel_ == game) duel_ = nullptr;
    Engine::Object::Destroy(game->gameObject());
    Run(0.1f);
  }

  std::unique_ptr<RelayDuels::Stage> stage_;
  ::MiniGameBase* duel_ = nullptr;
};

TEST_F(RoomAndDuelsRelayTest, ARunThenACheckersDuelThenABalloonDuelOnOneServer) {
  BothLogIn();

  // The forest run: the client takes objective 1 on the echo, the peer delivers objective 0.
  MazeRunnerGame* run = MakeGame();
  Remote(8, "bob", {90, 6, 90});
  relay_.StartForestRun(4711, 2);
  ASSERT_TRUE(Until([&] { return run->initialized(); }));
  peer_.SendInGame("810", {"ready"});
  relay_.SendCountdown(1);
  relay_.SendBegin();
  ASSERT_TRUE(Until([&] { return MazeRunnerGame::runStarted() && run->GetRunPlayer(8); }));
  RunObjective* mine = run->runObjectives[1].get();
  local_->transform()->SetPosition(mine->transform()->position() + Vector3{2, 0, 0});
  ASSERT_TRUE(Until([&] { return run->localPlayerHeld() == 1; }));
  peer_.SendInGame("810", {"collect", "0", "5"});
  relay_.SetDepositCounts({1});
  peer_.SendInGame("810", {"deposit", "0"});
  ASSERT_TRUE(Until([&] { return run->GetObjectivesDelivered(8) == 1; }));
  relay_.SendEnd(2, true);
  ASSERT_TRUE(Until([&] { return run->inResults(); }));
  EXPECT_EQ(run->lastEndCue(), "resultsSucceed");
  EXPECT_TRUE(run->CollectedAllItems());
  EndGame(run);

  // The checkers duel: one move each, the peer's "gameover", its rematch ask taken (the client's
  // yes after the opponent's ask needs no "mr" of its own), both ready.
  relay_.SetGame(ScriptedRelayServer::Game::Checkers);
  stage_ = std::make_unique<RelayDuels::Stage>();
  RelayDuels::MakePopups();
  using PVPCheckers::CheckerManager;
  using PVPCheckers::CheckersGameState;
  CheckerManager* checkers = RelayDuels::MakeCheckers();
  duel_ = checkers;
  relay_.StartGame("900");
  peer_.SendInGame("900", {"ready", "-1"});
  ASSERT_TRUE(Until([&] { return checkers->gameState == CheckersGameState::MyMove; }));
  checkers->SetSelectedCell(RelayDuels::Cell(checkers, 2, 2));
  checkers->SetSelectedCell(RelayDuels::Cell(checkers, 3, 2));
  ASSERT_TRUE(Until([&] { return !peer_.InGame("startTurn").empty(); }));
  ASSERT_TRUE(peer_.MoveChecker("900", {2, 1}, {3, 1}));
  peer_.SendInGame("900", {"endTurn"});
  ASSERT_TRUE(Until([&] { return checkers->gameState == CheckersGameState::MyMove; }));
  peer_.SendInGame("900", {"gameover", "1"});
  ASSERT_TRUE(Until([&] { return checkers->gameState == CheckersGameState::GameEnded; }));
  peer_.SendInGame("900", {"mr"});
  ASSERT_TRUE(Until([&] { return checkers->OpponentRematchRequested(); }));
  checkers->HandleRematch();
  peer_.SendInGame("900", {"ready", "-1"});
  ASSERT_TRUE(Until([&] { return peer_.InGame("start").size() == 2; }));
  EndGame(checkers);

  // The balloon duel: a 5-second round, the server's winner, the results and the question.
  relay_.SetGame(ScriptedRelayServer::Game::BalloonPop);
  relay_.SetSeed(90210);
  MiniGamePopupUIManager* popups = RelayDuels::MakePopups();
  using PopN::GameState;
  PopN::PopNGameManager* balloons = RelayDuels::MakeBalloonDuel(5);
  duel_ = balloons;
  peer_.SendInGame("800", {"init"});
  peer_.SendInGame("800", {"ready"});
  ASSERT_TRUE(Until([&] { return balloons->IsRoundActive(); }));
  ASSERT_TRUE(Until([&] { return balloons->gameState() == GameState::GameState_RoundEnding; }));
  ASSERT_TRUE(Until([&] { return relay_.InGame(0).back() == Fields{"gameover"}; }));
  relay_.SendGameOver(0);
  ASSERT_TRUE(Until([&] { return balloons->uiManager->resultsShown; }));
  EXPECT_EQ(balloons->winCondition(), EWinCondition::SUCCESS);
  balloons->OnResultsClosed();
  EXPECT_TRUE(popups->popupAlertChoiceRematch->gameObject()->activeSelf());

  // The client's in-game frames, all of them and in order, as the relay read them.
  std::vector<Fields> played = relay_.InGame(0);
  ASSERT_EQ(played.size(), 9u);
  EXPECT_EQ(played[1][0], "collect");
  EXPECT_EQ(relay_.Integrity(0), (std::vector<std::string>{played[1][2]}));
  played[1].resize(2);
  EXPECT_EQ(played, (std::vector<Fields>{{"ready"},
                                         {"collect", "1"},
                                         {"ready", "-1"},
                                         {"move", "2", "2", "3", "2", "", ""},
                                         {"endTurn"},
                                         {"ready", "-1"},
                                         {"init"},
                                         {"ready"},
                                         {"gameover"}}));
  size_t inGameFrames = 0;
  for (const std::string& frame : relay_.Frames(0))
    if (frame.find("%mm%") != std::string::npos) ++inGameFrames;
  EXPECT_EQ(inGameFrames, played.size());
}

}  // namespace
}  // namespace MiniGames::MazeRunner::ForestTests
