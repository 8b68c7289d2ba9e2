// A tower-defense match on the scripted relay server: the client (a live network manager on the
// simulated clock, on the test arena) and scripted replies for three players (ann, the client;
// bob and cat, whose avatars stand in the client's room). The handshake, ticks at the tuning's
// tick period, a gather, a build, the cannon wave, a boost, a ping and the victory; every request
// of the client is in the relay's record, in order.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "minigames/relay/RelayMatch.h"
#include "minigames/towerdefense/TowerDefenseFixture.h"

namespace MiniGames::TowerDefense::Tests {
namespace {

using Fields = std::vector<std::string>;
using Game = MultiplayerTowerDefenseGame;

constexpr const char* kRelayRune =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==";

class TowerDefenseRelayTest : public RelayMatch<TowerDefenseRig> {
 protected:
  TowerDefenseRelayTest()
      : RelayMatch(ScriptedRelayServer::Game::TowerDefense, TestSupport::NetHarness::Server::Live, false) {
    realPerFrame_ = std::chrono::milliseconds(16);  // about the real clock, as the relay's ticks are
  }
  void StepGame() override {
    if (game_) game_->MUpdate();
  }
  bool Received(const Fields& reply) {
    for (const Fields& sent : relay_.Sent(0))
      if (sent == reply) return true;
    return false;
  }
};

TEST_F(TowerDefenseRelayTest, ThreePlayersMatchRunsFromTheStartToTheVictory) {
  ScriptedRelayServer::TowerDefenseScript script;
  script.playerIds = {7, 8, 9};
  script.ready = {"3", "0", "n0", "1", "2", "9", "3", "n1", "0", "1", "9", "2", "n2", "1", "3", "9",
                  "3", "7", "8", "8", "1", "9", "3"};
  script.rune = kRelayRune;
  script.rightRune = 2;
  script.gatherType = 0;
  script.ticks = {{"0", "1", "1", "4", "0", "0.2", "50", "0", "0"},
                  {"1", "1", "0", "4", "12", "0", "1", "0", "1", "4", "0.02", "-1", "38"},
                  {"0", "1", "0", "1", "4", "0.04", "-1", "38"}};
  relay_.SetTowerDefenseScript(script);

  ASSERT_NO_FATAL_FAILURE(ClientLogsIn());
  Game* game = MakeGame();
  Remote(8, "bob");
  Remote(9, "cat");

  relay_.StartTowerDefense("101701");
  ASSERT_TRUE(Until([&] { return intro_->starts == 1; }));
  intro_->OnComplete();  // the intro animation's end
  ASSERT_TRUE(Until([&] { return ui_->playersReady; })) << net_.t().log().Dump();
  EXPECT_EQ(game->PlayerCount(), 3);
  EXPECT_EQ(game->Players().size(), 3u);
  ASSERT_TRUE(Until([&] { return relay_.TicksSent() == 3 && Lane(0)->GetPhantom(4) &&
                                 Lane(0)->GetPhantom(4)->goalPosition > 0.03f; }));
  EXPECT_EQ(Lane(0)->GetPhantom(4)->_currentHealth, 38);
  ASSERT_EQ(Tower(0)->shots.size(), 1u);
  EXPECT_TRUE(Tower(0)->shots[0].phantomFound);

  relay_.SendTowerDefense({"ws", "0", "3"});
  ASSERT_TRUE(Until([&] { return ui_->waveLabel == 1; }));
  game->SendResourceStart("n0");
  ASSERT_TRUE(Until([&] { return !Node(0)->runes.empty(); }));
  EXPECT_EQ(Node(0)->runes[0].width, 1);
  game->SendResourceCheck("n0", 2);
  ASSERT_TRUE(Until([&] { return game->LocalPlayerCarries(MpTdResourceType::Stone); }));
  EXPECT_EQ(Node(0)->verdicts, (std::vector<bool>{true}));
  game->SendBuild(10);
  ASSERT_TRUE(Until([&] { return !Tower(0)->tiersSet.empty(); }));
  EXPECT_EQ(Tower(0)->tiersSet, (std::vector<int32_t>{1}));
  EXPECT_FALSE(game->LocalPlayerCarriesAny()) << "the stone went to the tower";

  relay_.SendTowerDefense({"we", "5", "1", "3", "2", "1", "0", "0"});
  relay_.SendTowerDefense({"ws", "1", "3"});
  ASSERT_TRUE(Until([&] { return Cannon(0)->activations == 1; }));
  game->SendUseCannon(0);
  ASSERT_TRUE(Until([&] { return !Cannon(0)->launchedPids.empty(); }));
  EXPECT_EQ(Cannon(0)->launchedPids, (std::vector<int32_t>{8}));
  game->ActivateSpeedBoost();
  game->SendPing({3, 0, 4});
  ASSERT_TRUE(Until([&] { return !map_->pings.empty(); }));
  EXPECT_TRUE(map_->pings[0].sound);
  EXPECT_EQ(game->LocalPlayerData()->particles->boostToggles, (std::vector<bool>{true, true}))
      << "the own boost, then the server's echo";

  relay_.SendTowerDefense({"go", "1"});
  ASSERT_TRUE(Until([&] { return game->GameOverReached(); }));
  EXPECT_EQ(cinematics_->wins, 1);
  EXPECT_TRUE(Received({"mm", "-1", "iu", "8", "0", "1", "-1"}));

  // A slow relay may see the player count asked twice before its answer arrives.
  std::vector<Fields> requests;
  for (const Fields& request : relay_.InGame(0))
    if (requests.empty() || request != Fields{"pc"} || requests.back() != request) requests.push_back(request);
  std::vector<Fields> expected = {{"r"}, {"pc"}, {"l"}, {"rs", "n0"}, {"rc", "n0", "2"}, {"b", "10"},
                                  {"cl", "0"}, {"bp", "1"}, {"pg", "3", "4"}};
  EXPECT_EQ(requests, expected);
  for (const std::string& frame : relay_.Frames(0)) {
    if (frame.find("%mm%") != std::string::npos) {
      EXPECT_NE(frame.find("%101701%"), std::string::npos) << frame;
    }
  }
}

}  // namespace
}  // namespace MiniGames::TowerDefense::Tests
