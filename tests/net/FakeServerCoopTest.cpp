// The offline fake server's co-op blocks: the microgame a used room object starts (its start, one
// state 2 s later and the end 2 s after that), a room object without a game, and the dungeon run
// for one player, whose steps wait for their countdowns and for the client's "skc".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LoadingManager.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/FakeServerManager.h"
#include "net/replies/XtRouter.h"
#include "support/client/NetHarness.h"

namespace {

using Fields = std::vector<std::string>;

// Drives the fake server in steps of 0.25 s and compares whole replies, field by field and in
// order of arrival. Ask() hands in a request as the client would send it, Seconds() lets time
// pass, and Take() returns what the replaced routes have recorded since the last Take(). An
// expectation therefore covers only its own stretch of time, and the stretches within a test add
// up. The current user and the UserInfo store are static, so the destructor empties them for the
// next test.
class FakeServerCoopTest : public ::testing::Test {
 protected:
  FakeServerCoopTest() : net_(false, 0.25, TestSupport::NetHarness::Server::Live) {
    LoadingManager::SetQueueMessages(false);
    net_.network().SetServerMode(ServerMode::FakeServer);
    UserInfo::Me::SetUser(UserInfo::Create("kid", UserNameStatus::Moderated, 42));
    Xt::XtRouter::FindRoute("mm");  // the table is built first, then these routes replace its own
    for (const char* code : {"mm", "mgs", "mgst", "mge"})
      Xt::XtRouter::AddRoute(code, "Test", [this](const Xt::XtRouter::FieldsPtr& f) { replies_.push_back(*f); },
                             &Xt::ShouldQueue::Never);
  }
  ~FakeServerCoopTest() override {
    UserInfo::Me::SetUser(nullptr);
    UserInfo::Clear();
  }
  FakeServerManager& fake() { return net_.fakeServer(); }
  void Seconds(float seconds) {
    // Adding 0.5 rounds to the nearest count of steps, so a float error cannot drop one: 1.75 s
    // gives 7.5, cut to 7 steps.
    for (int i = 0; i < static_cast<int>(seconds / 0.25f + 0.5f); ++i) {
      net_.t().Frames(1);
      // The fake server is updated by hand after each frame, so the clock has already moved on.
      fake().MUpdate();
    }
  }
  void Ask(const std::string& cmd, Fields params) { fake().MakeRequest(cmd, std::move(params), true, false, false); }
  // The in-game replies from the code on, and empties the record.
  std::vector<Fields> Take() {
    std::vector<Fields> taken;
    // An "mm" reply loses its code and the field after it, so the dungeon expectations start at
    // the message name; other replies such as "mgs" stay whole.
    for (const Fields& r : replies_) taken.emplace_back(r.begin() + (r[0] == "mm" ? 2 : 0), r.end());
    replies_.clear();
    return taken;
  }

  TestSupport::NetHarness net_;
  std::vector<Fields> replies_;
};

TEST_F(FakeServerCoopTest, AUsedMicrogameObjectStartsItsGameSendsAStateAndEndsIt) {
  Ask("re", {"97714", "97685"});
  Seconds(0.25f);
  EXPECT_EQ(Take(), (std::vector<Fields>{{"mgs", "-1", "97685", "2", "2", "0", "3", "1", "2", "0", "30", "0.3", "0.6",
                                          "1", "1", "1", "1", "1"}}));
  // The start came within the first 0.25 s, so this ends 2 s after the request, one step before
  // the state is due.
  Seconds(1.75f);
  EXPECT_TRUE(Take().empty()) << "the state comes 2 s after the start";
  Seconds(0.5f);
  EXPECT_EQ(Take(), (std::vector<Fields>{{"mgst", "-1", "r", "1", "2", "2", "1", "3", "1", "2", "0.5", "0.3", "0.6",
                                          "1", "0", "1", "1", "1"}}));
  // This covers 2.5 s to 5 s after the request; the end is due at about 4.25 s, and a second state
  // would show up here as well.
  Seconds(2.5f);
  EXPECT_EQ(Take(), (std::vector<Fields>{{"mge", "-1"}}));
  // The client's own end requests are not answered.
  Ask("mgst", {"r", "sig"});
  Ask("mge", {});
  Seconds(3);
  EXPECT_TRUE(Take().empty());
}

TEST_F(FakeServerCoopTest, OtherRoomEventsAndObjectsWithoutAGameStartNothing) {
  // An object with no game, another event id, and a request that lacks its object.
  Ask("re", {"97714", "12345"});
  Ask("re", {"94033", ""});
  Ask("re", {"97714"});
  Seconds(6);
  EXPECT_TRUE(Take().empty());
  EXPECT_TRUE(net_.t().log().Contains("Fake server: no microgame behind room object 12345")) << net_.t().log().Dump();
}

TEST_F(FakeServerCoopTest, TheDungeonRunsForThePlayerAloneToTheVictory) {
  const auto skip = [&] { Ask("mm", {"87259", "skc", "sig"}); };
  Ask("mm", {"87259", "dr", "sig"});
  Seconds(0.25f);
  EXPECT_EQ(Take(), (std::vector<Fields>{{"dr", "1", "42", "0", "kid", "40", "2", "2", "3", "0", "0", "0", "1", "0",
                                          "0", "1", "3", "1", "1", "1", "0", "4", "0"},
                                         {"ts", "3"}}));
  Seconds(3);
  EXPECT_EQ(Take(), (std::vector<Fields>{{"sc", "0", "50", "0"}, {"ts", "3"}})) << "the class countdown's end";
  Seconds(2);
  EXPECT_EQ(Take(), (std::vector<Fields>{{"sn", "0", "0"}, {"en", "0", "0"}, {"ts", "3"},
                                         {"ne", "1", "0", "60", "0", "0", "-1"}}));
  // Longer than the 3 s countdowns, so it is the missing skip that holds the run and not time.
  Seconds(5);
  EXPECT_TRUE(Take().empty()) << "the action slots wait for the client's skip after the spawn";
  skip();
  Seconds(0.5f);
  EXPECT_EQ(Take(), (std::vector<Fields>{{"tst", "2", "0", "0", "1", "2"}, {"ts", "3"}}));
  // This step needs no skip: its countdown alone brings the next replies.
  Seconds(2.5f);
  EXPECT_EQ(Take(), (std::vector<Fields>{{"sa", "0", "0", "0"},
                                         {"tr", "1", "1", "0", "0", "0", "-20", "0", "0", "0", "0", "0"},
                                         {"ts", "3"}}));
  skip();
  Seconds(0.5f);
  EXPECT_EQ(Take(), (std::vector<Fields>{{"tr", "0", "1", "0", "0", "0", "-8", "0", "0", "0", "0", "0"}, {"ts", "3"}}));
  skip();
  Seconds(0.5f);
  // The -20 earlier and this -40 add up to the 60 sent with "ne", and "ge" follows in the same
  // batch.
  EXPECT_EQ(Take(), (std::vector<Fields>{{"ts", "3"},
                                         {"tr", "1", "1", "0", "0", "0", "-40", "0", "0", "0", "0", "0"},
                                         {"ge", "1"},
                                         {"ts", "3"}}));
  skip();
  Seconds(5);
  EXPECT_TRUE(Take().empty()) << "the run is over";
  EXPECT_TRUE(net_.t().log().Contains("Fake server: dungeon run ended in victory"));
}

TEST_F(FakeServerCoopTest, ASecondReadyStartsTheRunAgain) {
  Ask("mm", {"87259", "dr", "sig"});
  Seconds(3);
  EXPECT_EQ(Take().size(), 4u) << "the party, its tick, the class and its tick";
  Ask("mm", {"87259", "dr", "sig"});
  Seconds(0.25f);
  EXPECT_EQ(Take().size(), 2u) << "the party and its tick again";
  Seconds(2.5f);
  // Had the first run kept its countdown, its spawn replies would be in here too: in the test
  // before they came within 5.25 s of the ready, and 3 + 0.25 + 2.5 s make 5.75 s.
  EXPECT_EQ(Take(), (std::vector<Fields>{{"sc", "0", "50", "0"}, {"ts", "3"}})) << "only the new run goes on";
  Seconds(2.5f);
  EXPECT_EQ(Take().size(), 4u);
}

}  // namespace
