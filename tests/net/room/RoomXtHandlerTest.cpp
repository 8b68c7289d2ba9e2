/*
 * Checks the requests that the room, party, poll and event handlers send, using a harness that
 * records them with their parameters. For rooms it also follows the pending join: a request sets
 * it, a second request is dropped while it lasts, and a node hop or a reset gets past it. Den and
 * hideout joins are made elsewhere and reach the room handler as messages that set the same
 * pending state. The seasonal tests build their own runtime, because the numbers for mixing the
 * progress value come from runtime settings.
 */
#include "net/requests/RoomXtHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/messaging/CoreMessageManager.h"
#include "engine/GameObject.h"
#include "data/charts/CalendarChartData.h"
#include "data/defs/CalendarDef.h"
#include "data/defs/LevelDef.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/HMACUtils.h"
#include "net/requests/DenJoinRequestedMessage.h"
#include "net/requests/EventXtHandler.h"
#include "net/requests/FeedbackPollXtHandler.h"
#include "net/requests/HideoutJoinRequestedMessage.h"
#include "net/requests/PartyXtHandler.h"
#include "net/requests/RoomJoinRequestedMessage.h"
#include "support/TestRuntime.h"
#include "support/client/NetHarness.h"

namespace {

using Params = std::vector<std::string>;

// The id is the same for each level because the room name is built from the level's name and type.
std::shared_ptr<LevelDef> RoomLevel(const char* name, ELevelType type) {
  auto level = std::make_shared<LevelDef>();
  level->defID = "900";
  level->defName = name;
  level->levelType = type;
  return level;
}

// Fixes the request signature to "SIG", so signed commands can be compared as plain text. The
// announcements of "rj" are recorded next to the requests, with "hop" and "buddy" added when those
// flags are set.
class RoomXtHandlerTest : public ::testing::Test {
 protected:
  RoomXtHandlerTest() {
    HMACUtils::SetSignatureForTesting("SIG");
    UserInfo::Me::SetUser(UserInfo::Create("bo", UserNameStatus::Moderated, 1));
    UserInfo::Me::Shard = 7;
    CoreMessageManager::AddListener<RoomJoinRequestedMessage>(
        "Network.rj.requested", MessageCallback<RoomJoinRequestedMessage>([this](RoomJoinRequestedMessage& m) {
          posted.push_back(m.RoomName + (m.IsNodeHop ? " hop" : "") + (m.IsFromBuddyCard ? " buddy" : ""));
        }));
  }
  ~RoomXtHandlerTest() override {
    UserInfo::Me::SetUser(nullptr);
    UserInfo::Clear();
  }
  // "cmd param..." of every request sent.
  std::vector<std::string> Sent() {
    std::vector<std::string> out;
    for (const SentRequest& r : net.Sent()) {
      std::string line = r.command;
      for (const std::string& p : r.parameters) line += " " + p;
      out.push_back(line);
    }
    return out;
  }

  TestSupport::NetHarness net;
  std::vector<std::string> posted;
};

TEST_F(RoomXtHandlerTest, LevelsAreJoinedByTheirRoomNames) {
  struct Case {
    const char* level;
    ELevelType type;
    int32_t shard;
    bool buddy;
    const char* sent;
    const char* posted;
  };
  // Slashes become dots. World and den levels get "#" and the shard, even when it is -1, while a
  // tutorial gets "|tutorial" and the user name. The last parameter of "rj" is the buddy card
  // flag, 1 or 0.
  const Case cases[] = {
      {"forest/glade", ELevelType::WORLD, 7, false, "rj forest.glade#7 0", "forest.glade#7"},
      {"tutorial/intro", ELevelType::TUTORIAL, 7, false, "rj tutorial.intro|tutorialbo 0", "tutorial.intro|tutorialbo"},
      {"a/b/c", ELevelType::DEN, -1, true, "rj a.b.c#-1 1", "a.b.c#-1 buddy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    net.Sent().clear();
    posted.clear();
    // No reply arrives in this test, so the join of the previous case would stay pending and block
    // this one.
    RoomXtHandler::ClearPendingJoin();
    UserInfo::Me::Shard = c.shard;
    RoomXtHandler::RequestJoinRoom(*RoomLevel(c.level, c.type), c.buddy);
    EXPECT_EQ(Sent(), std::vector<std::string>{c.sent});
    EXPECT_EQ(posted, std::vector<std::string>{c.posted});
    ASSERT_EQ(net.Sent().size(), 1u);
    EXPECT_TRUE(net.Sent()[0].toWorldExtension);
    EXPECT_FALSE(net.Sent()[0].toSubRoom);
    EXPECT_TRUE(net.Sent()[0].restartKeepAlive);
  }
}

TEST_F(RoomXtHandlerTest, OnePendingJoinAtATimeUnlessANodeSwitchRepeatsIt) {
  RoomXtHandler::RequestJoinRoom("plaza#1", false, false);
  // The second request is dropped entirely: it is neither sent nor announced, and the pending name
  // stays "plaza#1".
  RoomXtHandler::RequestJoinRoom("beach#1", false, true);
  EXPECT_EQ(Sent(), std::vector<std::string>{"rj plaza#1 0"});
  EXPECT_EQ(posted, std::vector<std::string>{"plaza#1"});
  EXPECT_EQ(RoomXtHandler::joinRoomName, "plaza#1");

  // The second argument marks a node hop, which may go out while another join is pending and then
  // replaces the pending name.
  RoomXtHandler::RequestJoinRoom("beach#2", true, false);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"rj plaza#1 0", "rj beach#2 0"}));
  EXPECT_EQ(posted, (std::vector<std::string>{"plaza#1", "beach#2 hop"}));
  EXPECT_EQ(RoomXtHandler::joinRoomName, "beach#2");
  EXPECT_EQ(RoomXtHandler::roomJoinType, RoomJoinType::None) << "a world join by name keeps the kind";

  RoomXtHandler::Init();
  EXPECT_FALSE(RoomXtHandler::IsJoinPending());
  RoomXtHandler::RequestJoinRoom("plaza#1", false, false);
  EXPECT_EQ(Sent().size(), 3u) << "the reset frees the next join";
}

// Dens and hideouts use other commands, but their notices set the pending state here, so that
// world joins are held back until the den's reply.
TEST_F(RoomXtHandlerTest, DenAndHideoutNoticesSetThePendingJoin) {
  CoreMessageManager::SendMessage("Network.dj", DenJoinRequestedMessage("denalice"));
  EXPECT_EQ(RoomXtHandler::joinRoomName, "denalice");
  EXPECT_EQ(RoomXtHandler::roomJoinType, RoomJoinType::Den);
  RoomXtHandler::RequestJoinRoom(*RoomLevel("forest/glade", ELevelType::WORLD), false);
  EXPECT_TRUE(Sent().empty()) << "a world join waits for the den's reply";
  EXPECT_TRUE(posted.empty());

  RoomXtHandler::Init();  // a second start listens once, not twice
  CoreMessageManager::SendMessage("Network.hj", HideoutJoinRequestedMessage());
  EXPECT_EQ(RoomXtHandler::roomJoinType, RoomJoinType::Hideout);
  EXPECT_TRUE(RoomXtHandler::joinRoomName.empty()) << "the hideout notice names no room";
}

TEST_F(RoomXtHandlerTest, RoomObjectRequests) {
  RoomXtHandler::TriggerEvent("87847", {1});
  // Event values are joined with "%" into a single parameter, ahead of the signature. Numbers are
  // written with a point and without trailing zeros, so 1.5f becomes "1.5".
  RoomXtHandler::TriggerEvent("75073", {2, 1.5f, -2.25f, 0.5f, 9.81f});
  // The mixed list shows the text form of each type: the whole number needs 64 bits, and true is
  // written as "True". This command carries no signature.
  RoomXtHandler::RequestRoomObjectUse("obj7", {int64_t{5000000000}, "x", true});
  RoomXtHandler::RequestRoomItemUse("uuid-1");
  RoomXtHandler::RequestRoomPaintseedTreeAvailable("1446");
  RoomXtHandler::RequestRoomDailyInteractableUse("3321");
  RoomXtHandler::RequestRoomObjectPhantomWave_DEBUG(true, 4);
  RoomXtHandler::RequestJoinTopLevelRoom();
  RoomXtHandler::RequestJoinPreviousRoom();
  RoomXtHandler::RequestRoomJoinTutorial();
  EXPECT_EQ(Sent(), (std::vector<std::string>{
                        "re 87847 1 SIG",
                        "re 75073 2%1.5%-2.25%0.5%9.81 SIG",
                        "rou obj7 5000000000%x%True",
                        "riu uuid-1 SIG",
                        "rpta 1446",
                        "rdiu 3321",
                        "ropwDEBUG 1 4",
                        "rjtl",
                        "rjp",
                        "rjt",
                    }));
  EXPECT_TRUE(posted.empty()) << "only \"rj\" is announced";
}

// The party flag is left out when false and is not sent as 0, so "sj 6001" has one parameter and
// "sj 6001 1" has two.
TEST_F(RoomXtHandlerTest, PartyAndPollRequests) {
  PartyXtHandler::RequestJoin("6001", false);
  PartyXtHandler::RequestJoin("6001", true);
  FeedbackPollXtHandler::SubmitPollVote("700", "701");
  FeedbackPollXtHandler::GetPollVote("700");
  EventXtHandler::RequestGetGloam2025Status();
  EXPECT_EQ(Sent(), (std::vector<std::string>{"sj 6001", "sj 6001 1", "plv 700 701", "plg 700", "evirs"}));
}

// Progress is sent only if the calendar entry is active and the three mixing settings exist.
// Otherwise no request goes out, and missing settings are logged when the calendar is on.
TEST(RoomXtHandlerSeasonalTest, ProgressNeedsItsCalendarAndTheMixingSettings) {
  struct Case {
    const char* name;
    bool calendarOn;
    bool settings;
    std::vector<std::string> sent;
  };
  // (3 * 5 + 12 * 7) ^ 1 = 98; the constants are the test's own.
  const Case cases[] = {
      {"calendar off", false, true, {}},
      {"no constants", true, false, {}},
      {"both", true, true, {"evipm task1 98"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::RuntimeOptions options;
    if (c.settings)
      options.settings = {{"evipm.mulProgress", "5"}, {"evipm.mulSession", "7"}, {"evipm.xor", "1"}};
    TestSupport::NetHarness net(true, 1.0 / 60.0, TestSupport::NetHarness::Server::Recording, options);
    // The session number is part of the mix: 12 * 7 = 84 is added to 3 * 5 = 15, and 99 ^ 1 gives
    // 98.
    NetworkManager::SetSessionID(12);
    auto* calendars = Engine::GameObject::Create("calendars")->AddComponent<CalendarChartData>();
    calendars->SetInstance();
    auto calendar = std::make_shared<CalendarDef>();
    calendar->defID = "26359";
    // The range set below lies in the past. It switches a RANGE entry off, while EVERYDAY is
    // active regardless of it.
    calendar->dateType = c.calendarOn ? CalendarDefEDate::EVERYDAY : CalendarDefEDate::RANGE;
    calendar->SetRange(1, 2);  // long past
    calendars->CacheDef(calendar);
    EventXtHandler::RequestUpdateGloam2025ProgressMinigameTask("task1", 3);
    std::vector<std::string> sent;
    for (const SentRequest& r : net.Sent()) sent.push_back(r.command + " " + r.parameters.at(0) + " " + r.parameters.at(1));
    EXPECT_EQ(sent, c.sent);
    EXPECT_EQ(net.t().log().Contains("the progress mixing settings are missing"), c.calendarOn && !c.settings);
  }
}

// The session comes first in MixProgress and the progress second. Settings may be written as
// unsigned or as negative numbers, and 4294967295 acts as -1 in 32 bits. The session product,
// 65536 * 65536, is exactly 2^32 and wraps to 0, which leaves -2 from the progress.
TEST(RoomXtHandlerSeasonalTest, MixingWrapsAt32Bits) {
  Engine::RuntimeOptions options;
  options.settings = {{"evipm.mulProgress", "4294967295"}, {"evipm.mulSession", "65536"}, {"evipm.xor", "-1"}};
  TestRuntime t(1.0 / 60.0, options);
  // 2 * 0xFFFFFFFF + 0x10000 * 0x10000 wraps to -2; xor -1 gives 1.
  EXPECT_EQ(EventXtHandler::MixProgress(65536, 2), std::optional<int32_t>(1));
}

}  // namespace
