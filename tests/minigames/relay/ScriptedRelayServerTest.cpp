// The relay server that duel tests play on, driven by two peers: log-ins with distinct users,
// "ag" answers, the pairing of "ready" into "start", what is relayed to whom, the score totals
// and the leave notice.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/ScriptedRelayServer.h"
#include "support/client/DuelPeer.h"

namespace {

using Fields = std::vector<std::string>;
using TestSupport::DuelPeer;

// Each test starts with `Open`: until then `relay_` is null and neither peer is connected. Seat 0
// is `first_` (ann, user 7) and seat 1 is `second_` (bob, user 8), so `InGame(1)` on the relay is
// bob's record. The tests send, wait through `Until` for a visible effect, then compare whole
// frames.
class ScriptedRelayServerTest : public ::testing::Test {
 protected:
  // The first peer is logged in before the second connects, which fixes the seats the tests count
  // on. Ann's last field is left empty and bob's holds three strings; the avatar test needs that
  // difference.
  void Open(ScriptedRelayServer::Game game) {
    relay_ = std::make_unique<ScriptedRelayServer>(
        game, std::array<ScriptedRelayServer::Player, 2>{
                  ScriptedRelayServer::Player{7, "ann", 5, {}},
                  ScriptedRelayServer::Player{8, "bob", 6, {"1", "2", "look"}}});
    ASSERT_TRUE(first_.Connect(relay_->port()));
    ASSERT_TRUE(first_.LogIn());
    ASSERT_TRUE(second_.Connect(relay_->port()));
    ASSERT_TRUE(second_.LogIn());
  }
  // Both peers polled until `done`.
  bool Until(const std::function<bool()>& done) {
    return first_.Until([&] {
      second_.Poll();
      return done();
    });
  }

  std::unique_ptr<ScriptedRelayServer> relay_;
  DuelPeer first_, second_;
};

TEST_F(ScriptedRelayServerTest, CheckersMessagesGoToTheOtherAndReadiesPairIntoAStart) {
  Open(ScriptedRelayServer::Game::Checkers);
  relay_->SetFirstMover(1);
  relay_->StartGame("900");
  first_.SendInGame("900", {"ready", "-1"});
  // Wait for the relay's record first: without it the check for no "start" would pass merely
  // because the ready had not been read yet.
  ASSERT_TRUE(Until([&] { return relay_->InGame(0).size() == 1; }));
  EXPECT_TRUE(first_.InGame("start").empty()) << "one ready is not enough";
  second_.SendInGame("900", {"ready", "-1"});
  ASSERT_TRUE(Until([&] { return !first_.InGame("start").empty() && !second_.InGame("start").empty(); }));
  // The sender field is -1 for the server's own messages and the seat for relayed ones, as in
  // bob's "1" below. The last field is the first mover set above.
  EXPECT_EQ(second_.InGame("start")[0], (Fields{"mm", "-1", "start", "1"}));

  second_.SendInGame("900", {"move", "2", "1", "3", "1", "", ""});
  second_.SendInGame("900", {"endTurn"});
  second_.SendInGame("900", {"chat", "2"});
  // The chat was sent last on the same connection, so its arrival means the move and the end of
  // turn were handled before it.
  ASSERT_TRUE(Until([&] { return !first_.InGame("chat").empty(); }));
  EXPECT_EQ(first_.InGame("move")[0], (Fields{"mm", "1", "move", "2", "1", "3", "1", "", ""}));
  EXPECT_EQ(first_.InGame("startTurn")[0], (Fields{"mm", "-1", "startTurn"}));
  EXPECT_EQ(first_.InGame("chat")[0], (Fields{"mm", "1", "chat", "2"}));
  EXPECT_TRUE(second_.InGame("startTurn").empty()) << "the sender gets no start of turn";
  EXPECT_TRUE(second_.InGame("move").empty());
  EXPECT_EQ(relay_->InGame(1), (std::vector<Fields>{{"ready", "-1"}, {"move", "2", "1", "3", "1", "", ""},
                                                    {"endTurn"}, {"chat", "2"}}));
  const std::vector<Fields> starts = relay_->Sent(0);
  EXPECT_EQ(starts[0], (Fields{"ms", "-1", "900", "", "7", "8", "5", "ann", "6", "bob"}));

  second_.Close();
  // `back()` on an empty vector is undefined, hence the test before it. The notice carries the
  // user id 8, not the seat 1.
  ASSERT_TRUE(Until([&] { return !first_.received().empty() && first_.received().back()[0] == "ml"; }));
  EXPECT_EQ(first_.received().back(), (Fields{"ml", "-1", "8"}));
}

TEST_F(ScriptedRelayServerTest, BalloonScoresAreTotalledByTheTestsRuleAndSentToBoth) {
  Open(ScriptedRelayServer::Game::BalloonPop);
  relay_->SetSeed(4711);
  // Kind "-1" costs a flat 5 and ignores the points sent; other kinds add them. Below, ann goes 0
  // + 10 = 10 and bob 0 - 5 = -5, his 20 unused.
  relay_->SetScoreRule([](int32_t total, const std::string& kind, int32_t points) {
    return kind == "-1" ? total - 5 : total + points;
  });
  first_.SendInGame("800", {"init"});
  ASSERT_TRUE(Until([&] { return !first_.InGame("init").empty(); }));
  EXPECT_EQ(first_.InGame("init")[0], (Fields{"mm", "-1", "init", "7", "ann", "5", "8", "bob", "6"}));
  EXPECT_TRUE(second_.InGame("init").empty()) << "answered to the sender";
  first_.SendInGame("800", {"ready"});
  second_.SendInGame("800", {"ready"});
  ASSERT_TRUE(Until([&] { return !second_.InGame("start").empty(); }));
  EXPECT_EQ(second_.InGame("start")[0], (Fields{"mm", "-1", "start", "4711"}));

  first_.SendInGame("800", {"score", "1", "10", "4"});
  second_.SendInGame("800", {"score", "-1", "20", "20000"});
  ASSERT_TRUE(Until([&] { return first_.InGame("score").size() == 2 && second_.InGame("score").size() == 2; }));
  EXPECT_EQ(second_.InGame("score"), (std::vector<Fields>{{"mm", "0", "score", "7", "10", "", "0", "4"},
                                                          {"mm", "1", "score", "8", "-5", "", "10", "20000"}}));

  relay_->SendGameOver(2);
  first_.SendInGame("800", {"mr"});
  second_.SendInGame("800", {"mr"});
  // The size is 2 because the round's first "start" is still kept; the second follows once both
  // seats have sent "mr".
  ASSERT_TRUE(Until([&] { return first_.InGame("start").size() == 2; }));
  EXPECT_EQ(first_.InGame("gameover")[0], (Fields{"mm", "-1", "gameover", "2"}));
  EXPECT_EQ(first_.InGame("mr")[0], (Fields{"mm", "1", "mr"}));
}

TEST_F(ScriptedRelayServerTest, LogInsNameEachSlotsUserAndAvatarRequestsAreAnswered) {
  Open(ScriptedRelayServer::Game::Checkers);
  EXPECT_EQ(relay_->Accepted(), 2u);
  EXPECT_TRUE(first_.loggedIn());
  EXPECT_TRUE(second_.loggedIn());
  EXPECT_EQ(first_.loginReply(), R"({"t":"xt","b":{"o":{"_cmd":"login","status":1,"params":{"userId":7,"userName":"ann"}}}})");
  EXPECT_EQ(second_.loginReply(), R"({"t":"xt","b":{"o":{"_cmd":"login","status":1,"params":{"userId":8,"userName":"bob"}}}})");
  first_.SendRaw("%xt%z%ag%-1%ann%0%");
  first_.SendRaw("%xt%z%ag%-1%bob%0%");
  // Ann's look is asked for first, so once bob's answer is in, her request has already been passed
  // over and the count of 1 below means something.
  ASSERT_TRUE(Until([&] { return !first_.received().empty(); }));
  EXPECT_EQ(first_.received()[0], (Fields{"ag", "-1", "bob", "1", "2", "look"}));
  EXPECT_EQ(first_.received().size(), 1u) << "a player without a look is not answered";
}

}  // namespace
