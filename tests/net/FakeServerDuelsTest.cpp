// The offline fake server's duels with the clone: a hosted checkers duel taken up and started,
// the clone's checkers answers (its first simple move, a jump it finds, in its own coordinates),
// the player's illegal legs dropped, the rematch, the clone's look, and the balloon duel's
// players, start, scores, the clone's pops and the winner.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/LoadingManager.h"
#include "data/defs/LevelDef.h"
#include "model/AvatarInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/FakeServerManager.h"
#include "net/replies/XtRouter.h"
#include "net/replies/avatar/AvatarGetMessage.h"
#include "support/client/NetHarness.h"

namespace {

using Fields = std::vector<std::string>;
using Replies = std::vector<Fields>;

class FakeServerDuelsTest : public ::testing::Test {
 protected:
  FakeServerDuelsTest() : net_(false, 0.25, TestSupport::NetHarness::Server::Live) {
    LoadingManager::SetQueueMessages(false);
    net_.network().SetServerMode(ServerMode::FakeServer);
    auto me = UserInfo::Create("kid", UserNameStatus::Moderated, 42);
    auto avatar = std::make_shared<AvatarInfo>(5);
    avatar->setDefID("10");
    me->AddAvatar(avatar);
    me->CurrentAvInfo = avatar;
    UserInfo::Me::SetUser(me);
    FakeServerManager::miniGameLevel = [](const std::string& id) -> std::shared_ptr<LevelDef> {
      auto level = std::make_shared<LevelDef>();
      level->defID = id == "91500" ? "91501" : "91511";
      level->defName = id == "91500" ? "Games/Checkers" : "Games/BalloonPop";
      return level;
    };
    Xt::XtRouter::FindRoute("mm");  // the table is built first, then these routes replace its own
    for (const char* code : {"mm", "ms", "rj", "ag", "uc"})
      Xt::XtRouter::AddRoute(code, "Test", [this](const Xt::XtRouter::FieldsPtr& f) { replies_.push_back(*f); },
                             &Xt::ShouldQueue::Never);
  }
  ~FakeServerDuelsTest() override {
    FakeServerManager::miniGameLevel = nullptr;
    UserInfo::Me::SetUser(nullptr);
    UserInfo::Clear();
  }
  FakeServerManager& fake() { return net_.fakeServer(); }
  void Seconds(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / 0.25f + 0.5f); ++i) {
      net_.t().Frames(1);
      fake().MUpdate();
    }
  }
  // An in-game message of a duel, with its signature last.
  void Send(const std::string& game, Fields fields) {
    fields.insert(fields.begin(), game);
    fields.push_back("signature");
    fake().MakeRequest("mm", std::move(fields), true, false, false);
  }
  Replies Take() {
    Replies taken = std::move(replies_);
    replies_.clear();
    return taken;
  }
  // Hosts the duel and lets the clone take it up; the join and start replies.
  Replies Host(const std::string& game) {
    fake().SendMessage(game + "%12", 1, -1);
    Seconds(0.25f);
    Take();
    Seconds(2.25f);
    return Take();
  }
  bool Logged(const std::string& text) { return net_.t().log().Contains(text); }

  TestSupport::NetHarness net_;
  Replies replies_;
};

TEST_F(FakeServerDuelsTest, AHostedCheckersDuelIsTakenUpAndTheCloneAnswersWithItsFirstMove) {
  const Replies joined = Host("91500");
  ASSERT_EQ(joined.size(), 2u);
  EXPECT_EQ(joined[0][0], "rj");
  EXPECT_EQ(joined[0][3], "Games.Checkers");
  EXPECT_EQ(joined[1], (Fields{"ms", "-1", "91500", "", "42", "43", "5", "kid", "9001", "Clone"}));

  Send("91500", {"ready", "-1"});
  Seconds(0.25f);
  EXPECT_EQ(Take(), (Replies{{"mm", "-1", "start", "0"}}));
  Send("91500", {"move", "2", "1", "3", "1", "", ""});
  Send("91500", {"endTurn"});
  Seconds(1.25f);
  EXPECT_TRUE(Take().empty()) << "the clone thinks 1.5 s";
  Seconds(1);
  // Its man on (5,0) of the player's board steps to (4,0): (2,3) to (3,3) as the clone sees it.
  EXPECT_EQ(Take(), (Replies{{"mm", "1", "move", "2", "3", "3", "3", "", ""}}));
  Seconds(2.5f);
  EXPECT_EQ(Take(), (Replies{{"mm", "-1", "startTurn"}}));

  // The player's man steps next to the clone's: the clone's man on (5,1) jumps it to (3,0).
  Send("91500", {"move", "3", "1", "4", "1", "", ""});
  Send("91500", {"endTurn"});
  Seconds(2.25f);
  EXPECT_EQ(Take(), (Replies{{"mm", "1", "move", "2", "2", "4", "3", "3", "2"}}));
  Seconds(2.5f);
  EXPECT_EQ(Take(), (Replies{{"mm", "-1", "startTurn"}}));
}

TEST_F(FakeServerDuelsTest, IllegalOrMalformedLegsAreDroppedAndTheCloneWaitsForARealMove) {
  Host("91500");
  Send("91500", {"move", "2", "1", "3", "1", "", ""});
  Seconds(0.25f);
  EXPECT_TRUE(Logged("Fake server: checkers \"move\" outside the player's turn"));
  Send("91500", {"ready", "-1"});
  for (const Fields& leg : std::vector<Fields>{{"2", "1", "4", "1", "", ""},   // two rows at once
                                               {"5", "0", "4", "0", "", ""},   // the clone's man
                                               {"2", "4", "3", "3", "", ""},   // off the board
                                               {"2", "x", "3", "1", "", ""},   // not a number
                                               {"1", "1", "2", "1", "", ""},   // onto its own man
                                               {"2", "1", "4", "2", "3", "1"},  // a jump over nothing
                                               {"2", "1"}})                     // too short
  {
    Fields move{"move"};
    move.insert(move.end(), leg.begin(), leg.end());
    Send("91500", move);
  }
  Send("91500", {"endTurn"});
  Seconds(5);
  EXPECT_EQ(Take(), (Replies{{"mm", "-1", "start", "0"}}));
  EXPECT_TRUE(Logged("Fake server: checkers dropped an illegal move 2 1 4 1"));
  EXPECT_TRUE(Logged("Fake server: checkers dropped an illegal move 2 x 3 1"));
  EXPECT_TRUE(Logged("Fake server: checkers turn ended without a move"));
  // The board is untouched: the first legal move is still played and answered.
  Send("91500", {"move", "2", "1", "3", "1", "", ""});
  Send("91500", {"endTurn"});
  Seconds(2.5f);
  EXPECT_EQ(Take(), (Replies{{"mm", "1", "move", "2", "3", "3", "3", "", ""}}));
}

TEST_F(FakeServerDuelsTest, APlayersJumpChainIsTakenLegByLegOnlyFromWhereItLanded) {
  Host("91500");
  Send("91500", {"ready", "-1"});
  Seconds(0.25f);
  Take();
  const auto turn = [&](const Fields& leg) {
    Fields move{"move"};
    move.insert(move.end(), leg.begin(), leg.end());
    Send("91500", move);
    Send("91500", {"endTurn"});
    Seconds(5);
    return Take();
  };
  EXPECT_EQ(turn({"2", "1", "3", "0", "", ""}), (Replies{{"mm", "1", "move", "2", "3", "3", "3", "", ""}, {"mm", "-1", "startTurn"}}));
  // The clone's man jumps the player's from (4,0) over (3,0) to (2,1).
  EXPECT_EQ(turn({"2", "3", "3", "2", "", ""}), (Replies{{"mm", "1", "move", "3", "3", "5", "2", "4", "3"}, {"mm", "-1", "startTurn"}}));
  EXPECT_EQ(turn({"1", "2", "2", "3", "", ""}), (Replies{{"mm", "1", "move", "2", "2", "3", "2", "", ""}, {"mm", "-1", "startTurn"}}));
  // Two jumps: (1,0) over (2,1) to (3,1), then over (4,1) to (5,0). A step of another man between
  // them is no part of the chain.
  Send("91500", {"move", "1", "0", "3", "1", "2", "1"});
  Send("91500", {"move", "0", "0", "1", "0", "", ""});
  Send("91500", {"move", "3", "1", "5", "0", "4", "1"});
  Send("91500", {"endTurn"});
  Seconds(6);
  EXPECT_TRUE(Logged("Fake server: checkers dropped an illegal move 0 0 1 0"));
  // Both jumps were played: the clone's man on (6,0) takes the one that landed on (5,0).
  EXPECT_EQ(Take(), (Replies{{"mm", "1", "move", "1", "3", "3", "2", "2", "3"}, {"mm", "-1", "startTurn"}}));
}

TEST_F(FakeServerDuelsTest, AfterTheGameTheCloneAgreesToARematchOnAFreshBoard) {
  Host("91500");
  Send("91500", {"ready", "-1"});
  Send("91500", {"move", "2", "1", "3", "1", "", ""});
  Send("91500", {"endTurn"});
  Send("91500", {"gameover", "0"});
  Seconds(5);
  Take();
  EXPECT_TRUE(Logged("Fake server: checkers over, winner 0"));
  Send("91500", {"endTurn"});
  Send("91500", {"mr"});
  Send("91500", {"ready", "-1"});
  Seconds(1);
  EXPECT_EQ(Take(), (Replies{{"mm", "1", "mr"}, {"mm", "-1", "start", "0"}}));
  // The man moved in the last game stands on (2,1) again.
  Send("91500", {"move", "2", "1", "3", "1", "", ""});
  Send("91500", {"endTurn"});
  Seconds(2.5f);
  EXPECT_EQ(Take(), (Replies{{"mm", "1", "move", "2", "3", "3", "3", "", ""}}));
}

TEST_F(FakeServerDuelsTest, LeavingTheDuelsRoomStopsTheClone) {
  Host("91500");
  Send("91500", {"ready", "-1"});
  Send("91500", {"move", "2", "1", "3", "1", "", ""});
  Send("91500", {"endTurn"});
  Seconds(1);
  EXPECT_EQ(Take(), (Replies{{"mm", "-1", "start", "0"}}));
  fake().MakeRequest("rjp", {}, true, false, false);
  Seconds(5);
  for (const Fields& reply : Take()) EXPECT_NE(reply[0], "mm") << reply[2];
  EXPECT_TRUE(Logged("Fake server: the duel with the clone ends"));
  Send("91500", {"ready", "-1"});
  Seconds(0.5f);
  EXPECT_TRUE(Take().empty());
  EXPECT_TRUE(Logged("Fake server: a checkers message outside a duel"));
}

TEST_F(FakeServerDuelsTest, TheClonesLookIsThePlayersAnimalUnderItsOwnId) {
  fake().MakeRequest("ag", {"Clone", "0"}, true, false, false);
  fake().MakeRequest("ag", {"Nobody", "0"}, true, false, false);
  Seconds(0.5f);
  const Replies replies = Take();
  ASSERT_EQ(replies.size(), 2u);
  const AvatarGetMessage look(std::make_shared<const Fields>(replies[0]));
  ASSERT_NE(look.AvatarInfo, nullptr);
  EXPECT_EQ(look.AvatarInfo->invId, 9001);
  EXPECT_EQ(UserInfo::GetByUserName("Clone")->CurrentAvInfo, look.AvatarInfo);
  // Anyone else is not available, which the reader takes without reading a look.
  EXPECT_EQ(replies[1], (Fields{"ag", "-1", "Nobody", "3"}));
  const AvatarGetMessage nobody(std::make_shared<const Fields>(replies[1]));
  EXPECT_EQ(nobody.AvatarInfo, nullptr);
}

TEST_F(FakeServerDuelsTest, TheBalloonDuelNamesThePlayersCountsTheScoresAndNamesTheWinner) {
  const Replies joined = Host("91510");
  ASSERT_EQ(joined.size(), 2u);
  EXPECT_EQ(joined[0][3], "Games.BalloonPop");
  EXPECT_EQ(joined[1], (Fields{"ms", "-1", "91510"}));
  Send("91510", {"init"});
  Send("91510", {"ready"});
  Seconds(0.5f);
  EXPECT_EQ(Take(), (Replies{{"mm", "-1", "init", "42", "kid", "5", "43", "Clone", "9001"}, {"mm", "-1", "start", "1"}}));
  Send("91510", {"score", "1", "10", "0"});
  Send("91510", {"score", "3", "25", "40000"});
  Send("91510", {"score", "-1", "5", "20000"});
  Send("91510", {"score", "2", "10", "1"});
  Send("91510", {"score", "1", "ten", "2"});
  Send("91510", {"score", "-1", "-5", "20001"});
  Seconds(1.75f);
  EXPECT_EQ(Take(), (Replies{{"mm", "-1", "score", "42", "10", "", "0", "0"},
                             {"mm", "-1", "score", "42", "35", "", "0", "40000"},
                             {"mm", "-1", "score", "42", "30", "", "0", "20000"},
                             {"mm", "-1", "score", "42", "30", "", "0", "1"},
                             {"mm", "-1", "score", "42", "25", "", "0", "20001"}}));
  EXPECT_TRUE(Logged("Fake server: the balloon duel dropped a score"));
  // The clone pops its purple balloons 1, 3, 5 … every 5 s of the round.
  Seconds(3.75f);
  EXPECT_EQ(Take(), (Replies{{"mm", "-1", "score", "43", "10", "", "25", "1"}}));
  Seconds(5);
  EXPECT_EQ(Take(), (Replies{{"mm", "-1", "score", "43", "20", "", "25", "3"}}));
  Send("91510", {"gameover"});
  Send("91510", {"gameover"});
  Seconds(6);
  EXPECT_EQ(Take(), (Replies{{"mm", "-1", "gameover", "0"}})) << "once, and no pop after the round";
}

TEST_F(FakeServerDuelsTest, OtherHostedGamesAndDuelMessagesOutsideADuelChangeNothing) {
  fake().SendMessage("40801%12", 1, -1);
  Send("91500", {"ready", "-1"});
  Send("91510", {"init"});
  Seconds(3);
  for (const Fields& reply : Take()) EXPECT_EQ(reply[0], "uc");
  EXPECT_TRUE(Logged("Fake server: a checkers message outside a duel"));
  EXPECT_TRUE(Logged("Fake server: a balloon duel message outside a duel"));
  // Hosting ended before the clone came: no duel.
  fake().SendMessage("91500%12", 1, -1);
  Seconds(0.5f);
  fake().SendMessage("0%12", 1, -1);
  Seconds(3);
  for (const Fields& reply : Take()) EXPECT_EQ(reply[0], "uc");
}

}  // namespace
