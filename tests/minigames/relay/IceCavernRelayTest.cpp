// An ice-cavern match on the scripted relay server: the client (a live network manager on the
// simulated clock, in the small cavern of the ice-cavern tests), a peer on its own socket and a
// third player whose messages the server sends. From the ready handshake through two waves to
// the end; every request of the client is in the server's record, in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/thirdperson/ThirdPersonPaintseedFireMessage.h"
#include "core/messaging/CoreMessageManager.h"
#include "minigames/icecavern/IceCavernFixture.h"
#include "minigames/relay/RelayMatch.h"

namespace MiniGames::IceCavern::IceTests {
namespace {

using Fields = std::vector<std::string>;

class IceCavernRelayTest : public RelayMatch<IceCavernRig> {
 protected:
  IceCavernRelayTest() : RelayMatch(ScriptedRelayServer::Game::IceCavern, false, TestSupport::NetHarness::Server::Live) {}
  void StepGame() override { Tick(); }
  bool PeerHeard(const Fields& message) {
    return Until([&] {
      for (const Fields& f : peer_.received())
        if (f == message) return true;
      return false;
    });
  }
};

TEST_F(IceCavernRelayTest, ThreePlayersPlayTwoWavesToTheEnd) {
  BothLogIn();
  me_->SetUserVarLocal("76088", 1);
  IceCavernGame* game = MakeGame();
  game->StartGame();
  Remote(8, "bob", {5, 0, 5});
  Remote(9, "cyd", {-5, 0, 5});

  // Ready: the client's intro ends, the peer is ready too, and the server starts play.
  cuts_->OnStartingSequenceEnd();
  ASSERT_TRUE(Until([&] { return !relay_.InGame(0).empty(); }));
  EXPECT_FALSE(game->PlayersReady());
  peer_.SendInGame(kIceGameId, {"ir"});
  ASSERT_TRUE(Until([&] { return game->PlayersReady(); }));
  EXPECT_FALSE(blocker_->activeSelf());

  // Wave 1: three parts and the candy bag.
  relay_.SetIceCandyTotal(12);
  relay_.SendIceWaveStart({1, 2, 3}, 7, 60000);
  ASSERT_TRUE(Until([&] { return game->PartsRemaining() == 3; }));
  ASSERT_NE(game->candyBag(), nullptr);
  local_->transform()->SetPosition({10, 0, 1});  // beside part 1
  ASSERT_TRUE(Until([&] { return ui_->notifications.size() == 1; }));
  EXPECT_EQ(ui_->notifications[0].text, "ann found a part: 2 to go");
  ASSERT_TRUE(PeerHeard({"mm", "0", "ic", "7", "2", "1"}));
  peer_.SendInGame(kIceGameId, {"ic", "2", "2"});
  ASSERT_TRUE(Until([&] { return ui_->notifications.size() == 2; }));
  relay_.SendInGameToBoth({"ic", "9", "2", "3"});
  ASSERT_TRUE(Until([&] { return ui_->notifications.size() == 3; }));
  EXPECT_EQ(ui_->notifications[1].text, "bob found a part: only 1 to go");
  EXPECT_EQ(ui_->notifications[2].text, "cyd found a part: 0 to go");
  EXPECT_EQ(game->PartsRemaining(), 0);
  local_->transform()->SetPosition({0, 0, 51});  // beside the candy bag
  ASSERT_TRUE(Until([&] { return game->TotalCandy() == 12; }));
  EXPECT_EQ(ui_->candyCount, 12);

  // Shots: the client's own echo makes no second seed; the peer's makes one here.
  CoreMessageManager::SendMessage(ThirdPersonController::Messages::ThirdPersonPaintseedFireMessage({0, 1, 51}, {0, 2, 8}));
  ASSERT_TRUE(PeerHeard({"mm", "0", "fire", "ann", "0", "1", "51", "0", "2", "8"}));
  peer_.SendInGame(kIceGameId, {"fire", "bob", "5", "1", "5", "1", "2", "3"});
  ASSERT_TRUE(Until([&] { return Engine::FindObjectsOfType<IceCavernPaintseed>().size() == 2; }));

  // Two hits open gate A; bob is frozen and thawed by two taps of the client.
  game->SendPhantomHit("gateA", 0);
  ASSERT_TRUE(Until([&] { return gateA_->phantoms[0]->_hp == 5; }));
  game->SendPhantomHit("gateA", 0);
  ASSERT_TRUE(Until([&] { return gateA_->state == IceCavernPhantomEncounterState::Open; }));
  EXPECT_EQ(gateA_->phantoms[0]->_hp, 0);
  EXPECT_EQ(gateA_->phantoms[0]->coinsShown, (std::vector<int32_t>{10}));
  peer_.SendInGame(kIceGameId, {"freeze"});
  ASSERT_TRUE(Until([&] { return IceCavernGame::IsPlayerFrozen("bob"); }));
  game->SendTapFrozenPlayer("bob");
  ASSERT_TRUE(Until([&] { return game->frozenPlayers().front()->taps == 1; }));
  game->SendTapFrozenPlayer("bob");
  ASSERT_TRUE(Until([&] { return !IceCavernGame::IsPlayerFrozen("bob"); }));

  relay_.SendIceWaveEnd(1);
  ASSERT_TRUE(Until([&] { return game->TotalRounds() == 1; }));
  EXPECT_TRUE(blocker_->activeSelf());

  // Wave 2: one part, no bag; cyd leaves.
  relay_.SendIceWaveStart({4}, -1, 30000);
  ASSERT_TRUE(Until([&] { return game->PartsRemaining() == 1; }));
  EXPECT_EQ(gateA_->state, IceCavernPhantomEncounterState::FirstEncounter);
  local_->transform()->SetPosition({40, 0, 1});
  ASSERT_TRUE(Until([&] { return ui_->notifications.back().text == "ann found a part: 0 to go"; }));
  EXPECT_EQ(game->PartsRemaining(), 0);
  relay_.SendInGameToBoth({"il", "cyd"});
  ASSERT_TRUE(Until([&] { return ui_->notifications.back().text == "cyd left the game"; }));
  relay_.SendIceWaveEnd(2);
  relay_.SendIceGameEnd(12, 2);
  ASSERT_TRUE(Until([&] { return !ui_->results.empty(); }));
  EXPECT_EQ(game->TotalRounds(), 2);
  EXPECT_EQ(ui_->results[0].candy, 12);
  EXPECT_EQ(ui_->results[0].waves, 2);
  EXPECT_EQ(cuts_->results, 1);

  EXPECT_EQ(relay_.InGame(0), (std::vector<Fields>{{"ir"},
                                                   {"ic", "2", "1"},
                                                   {"ic", "3", "7"},
                                                   {"fire", "ann", "0", "1", "51", "0", "2", "8"},
                                                   {"hit", "gateA", "0"},
                                                   {"hit", "gateA", "0"},
                                                   {"frozen", "bob"},
                                                   {"frozen", "bob"},
                                                   {"ic", "2", "4"}}));
  EXPECT_EQ(relay_.InGame(1), (std::vector<Fields>{{"ir"},
                                                   {"ic", "2", "2"},
                                                   {"fire", "bob", "5", "1", "5", "1", "2", "3"},
                                                   {"freeze"}}));
}

}  // namespace
}  // namespace MiniGames::IceCavern::IceTests
