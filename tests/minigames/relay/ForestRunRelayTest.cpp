// Two players of one forest run on the scripted relay server: the client (a live network manager
// on the simulated clock, on the small forest level) and a peer that sends and receives by index.
// Every action is applied on the server's echo, on both sides; the run ends with the server's
// "end" and a leaver is announced.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/forestrun/ForestRunFixture.h"
#include "minigames/relay/RelayMatch.h"

namespace MiniGames::MazeRunner::ForestTests {
namespace {

using Fields = std::vector<std::string>;

class ForestRunRelayTest : public RelayMatch<ForestRunRig> {
 protected:
  ForestRunRelayTest() : RelayMatch(ScriptedRelayServer::Game::ForestRun, false, TestSupport::NetHarness::Server::Live) {}
  // The game and its run objects.
  void StepGame() override {
    if (!game_) return;
    game_->MUpdate();
    for (const auto& o : game_->runObjectives)
      if (o) o->MUpdate();
  }
};

TEST_F(ForestRunRelayTest, TwoPlayersPlayOneRunToTheEndOnTheServersEchoes) {
  BothLogIn();
  MazeRunnerGame* game = MakeGame();
  Remote(8, "bob", {90, 6, 90});  // the peer's avatar in the client's room
  relay_.StartForestRun(4711, 2);
  ASSERT_TRUE(Until([&] { return game->initialized(); }));
  EXPECT_EQ(game->rndSeed(), 4711);
  EXPECT_EQ(game->playersInRun(), 2);
  ASSERT_TRUE(Until([&] { return !relay_.InGame(0).empty(); }));
  peer_.SendInGame("810", {"ready"});
  relay_.SendCountdown(1);
  relay_.SendBegin();
  ASSERT_TRUE(Until([&] { return MazeRunnerGame::runStarted() && game->GetRunPlayer(8); }));
  EXPECT_GT(game->gameTimer(), 100.0) << "the clock of a 2-minute maze";

  // The peer picks up objective 0 and delivers it; the client applies both echoes.
  peer_.SendInGame("810", {"collect", "0", "5"});
  ASSERT_TRUE(Until([&] { return game->GetObjectivesHeld(8) == 1; }));
  relay_.SetDepositCounts({1});
  peer_.SendInGame("810", {"deposit", "0"});
  ASSERT_TRUE(Until([&] { return game->GetObjectivesDelivered(8) == 1; }));
  EXPECT_EQ(game->objectivesDeliveredTotal(), 1);
  EXPECT_EQ(UI_Window_MazeRunner::log.back().text, "bob delivered 1 firefly");

  // The client walks up to objective 1: its "collect" goes out, and only the echo takes it.
  RunObjective* mine = game->runObjectives[1].get();
  local_->transform()->SetPosition(mine->transform()->position() + Vector3{2, 0, 0});
  ASSERT_TRUE(Until([&] { return game->localPlayerHeld() == 1; }));
  EXPECT_TRUE(mine->isTouched);
  ASSERT_TRUE(peer_.Until([&] { return peer_.InGame("collect").size() == 2; }));
  EXPECT_EQ(peer_.InGame("collect")[0], (Fields{"mm", "1", "collect", "8", "0"}));
  EXPECT_EQ(peer_.InGame("collect")[1], (Fields{"mm", "0", "collect", "7", "1"}));
  EXPECT_EQ(peer_.InGame("deposit")[0], (Fields{"mm", "1", "deposit", "8", "1", "0"}));

  relay_.SendEnd(2, false);
  ASSERT_TRUE(Until([&] { return game->inResults(); }));
  EXPECT_EQ(game->lastEndCue(), "resultsSucceed");
  EXPECT_EQ(game->playersWhoFinishedRun(), 2);

  const std::vector<Fields> client = relay_.InGame(0);
  ASSERT_EQ(client.size(), 2u);
  EXPECT_EQ(client[0], (Fields{"ready"}));
  EXPECT_EQ(client[1][0], "collect");
  EXPECT_EQ(client[1][1], "1");
  EXPECT_EQ(relay_.Integrity(0), (std::vector<std::string>{client[1][2]}));
  EXPECT_EQ(relay_.InGame(1), (std::vector<Fields>{{"ready"}, {"collect", "0", "5"}, {"deposit", "0"}}));

  peer_.Close();
  ASSERT_TRUE(Until([&] {
    for (const Fields& sent : relay_.Sent(0))
      if (sent == Fields{"ml", "-1", "8"}) return true;
    return false;
  }));
}

}  // namespace
}  // namespace MiniGames::MazeRunner::ForestTests
