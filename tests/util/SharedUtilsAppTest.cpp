// App-level actions: the keep-alive request, weather by server day and hour, the clipboard off
// production, the store's new-version text and the room-manager hand-offs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GlobalSettingsEnums.h"
#include "engine/Clipboard.h"
#include "support/client/NetHarness.h"
#include "util/DateTime.h"
#include "util/SharedUtils.h"
#include "util/core/CoreDateUtils.h"

namespace {

// Clears the clock and the game hooks after each test, because both are static and the hooks may
// refer to a test's local variables.
class SharedUtilsAppTest : public ::testing::Test {
 protected:
  void TearDown() override {
    CoreDateUtils::SetWorldClock({});
    SharedUtils::GameEnv() = {};
  }
  // Captures the time by value, so the clock stands still at that moment and stays valid after
  // this function returns.
  static void SetServerNow(DateTime now) {
    CoreDateUtils::SetWorldClock([now] { return now; });
  }
  TestSupport::NetHarness net_;
};

// Only the command matters here: the request carries no parameters, goes to the world extension
// and not to a sub-room, and does not ask for the keep-alive to be restarted.
TEST_F(SharedUtilsAppTest, KeepAliveIsABareWorldRequest) {
  SharedUtils::KeepAlive();
  ASSERT_EQ(net_.Sent().size(), 1u);
  const SentRequest& r = net_.Sent()[0];
  EXPECT_EQ(r.command, "ka");
  EXPECT_TRUE(r.parameters.empty());
  EXPECT_TRUE(r.toWorldExtension);
  EXPECT_FALSE(r.toSubRoom);
  EXPECT_FALSE(r.restartKeepAlive);
}

TEST_F(SharedUtilsAppTest, WeatherFollowsTheServersDayAndHour) {
  struct Case {
    DateTime now;
    // The expected values fit a day of the year divisible by three for snow, and an even hour on
    // such a day for rain. Day 3 at 14:30 has both, at 15:10 only snow; day 4 has neither at
    // 14:30. Day 366 is 3 x 122, so noon on it has both again. Hour 0 counts as even.
    bool snowing, raining;
  };
  // 3 January is day 3 of the year, 4 January day 4; 31 December 2024 is day 366.
  const Case cases[] = {
      {DateTime(2027, 1, 3, 14, 30, 0), true, true},
      {DateTime(2027, 1, 3, 15, 10, 0), true, false},
      {DateTime(2027, 1, 3, 0, 0, 0), true, true},
      {DateTime(2027, 1, 4, 14, 30, 0), false, false},
      {DateTime(2024, 12, 31, 12, 0, 0), true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.now.Ticks());
    SetServerNow(c.now);
    EXPECT_EQ(SharedUtils::IsSnowing(false), c.snowing);
    EXPECT_EQ(SharedUtils::IsRaining(), c.raining);
  }
  // The same moment gave snow above, so the argument alone accounts for the different answer.
  SetServerNow(DateTime(2027, 1, 3, 14, 30, 0));
  EXPECT_FALSE(SharedUtils::IsSnowing(true)) << "without the winter calendar it does not snow";
}

TEST_F(SharedUtilsAppTest, ClipboardOnlyOffProduction) {
  // A known starting text makes a copy that was not carried out visible: on PROD it must still be
  // there, while on STAGE it is replaced.
  Engine::Clipboard::SetText("before");
  net_.network().SetConfig(ServerTier::PROD);
  SharedUtils::CopyTextToClipboard("5101");
  EXPECT_EQ(Engine::Clipboard::GetText(), "before");
  net_.network().SetConfig(ServerTier::STAGE);
  SharedUtils::CopyTextToClipboard("5101");
  EXPECT_EQ(Engine::Clipboard::GetText(), "5101");
}

TEST_F(SharedUtilsAppTest, TextsAskedByTheirIds) {
  // The text itself is not checked; the log line shows which id was asked for. Clearing the log
  // first keeps earlier lookups out of the count.
  net_.t().log().Clear();
  SharedUtils::GetNewVersionNotificationString();
  EXPECT_EQ(net_.t().log().Count("Localization defID: 42120"), 1u) << net_.t().log().Dump();
}

TEST_F(SharedUtilsAppTest, LevelAndMiniGameLoadsGoToTheRoomManager) {
  std::vector<std::string> loads;
  SharedUtils::GameEnv().loadLevelSingle = [&](const std::string& scene) { loads.push_back("scene " + scene); };
  SharedUtils::GameEnv().loadMinigame = [&](const std::shared_ptr<MiniGameDef>& def, const std::vector<std::string>& p) {
    loads.push_back(std::string("game ") + (def ? "def" : "none") + " " + std::to_string(p.size()));
  };
  SharedUtils::LoadLevel("Level_Velmora");
  // No definition is found for this id, yet the call still reaches the hook, with a null
  // definition and both parameters. Whoever handles the hook has to expect that null.
  SharedUtils::LoadMiniGame("99999", {"a", "b"});
  EXPECT_EQ(loads, (std::vector<std::string>{"scene Level_Velmora", "game none 2"}));
}

TEST_F(SharedUtilsAppTest, OldTutorialDoneAsksTheServerTwice) {
  SharedUtils::SetOldTutorialVarsComplete();
  // Fatal because the lines below index both requests. Their order is part of the check: "utc"
  // goes out before "zs".
  ASSERT_EQ(net_.Sent().size(), 2u);
  EXPECT_EQ(net_.Sent()[0].command, "utc");
  EXPECT_EQ(net_.Sent()[1].command, "zs");
  // Signed: the signature follows the three values.
  ASSERT_EQ(net_.Sent()[1].parameters.size(), 4u);
  // Compares just the first three parameters; the fourth is the signature, of which only the
  // presence is checked.
  EXPECT_EQ(std::vector<std::string>(net_.Sent()[1].parameters.begin(), net_.Sent()[1].parameters.begin() + 3),
            (std::vector<std::string>{"27872", "1", "1"}));
}

}  // namespace
