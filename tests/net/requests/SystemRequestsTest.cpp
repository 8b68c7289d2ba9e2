// The system, achievement and mission senders against the recording server: what goes out (the
// signature stands as "c2ln"), the rolling check of the progress reports, the completed-progress
// check of an activation, and the waits for another player's user variable, answered through
// the router.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/LoadingManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/GameObject.h"
#include "model/ModelFixture.h"
#include "model/UserInfoMe.h"
#include "model/XorShifter.h"
#include "net/wire/XtReader.h"
#include "net/connection/HMACUtils.h"
#include "net/connection/SentRequest.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/XtRouter.h"
#include "net/requests/AchievementXtHandler.h"
#include "net/requests/DebugFlagsXtHandler.h"
#include "net/requests/MissionXtHandler.h"
#include "net/requests/NodeHopXtHandler.h"
#include "net/requests/RateLimitXtHandler.h"
#include "net/requests/UserVarXtHandler.h"
#include "support/client/NetHarness.h"

namespace {

using Strings = std::vector<std::string>;

// Runs the senders with everything that could vary pinned down: a fixed signature, a rolling check
// seeded with 1, no cached collection history and no waits left over. These are statics, so
// SetUp() sets them again for each test instead of relying on what the previous one left.
class SystemRequestsTest : public modeltest::ModelTest {
 protected:
  SystemRequestsTest() : net_(true, 0.0) {}
  void SetUp() override {
    ModelTest::SetUp();
    loading_ = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
    HMACUtils::SetSignatureForTesting("c2ln");
    UserInfo::Me::xorShifter = XorShifter(1);
    UserInfo::Me::InvalidateCollectionItemHistoryCache();
    UserVarXtHandler::CancelWaits();
    // These two ids are the user variables that have a def; a reply naming another id, such as
    // 999, is then one without a def.
    for (const char* id : {"500", "501"}) AddDef(id, {.kind = InventoryType::UserVar});
    me_ = LogInAs("ann");
  }
  // Open waits are cancelled first, because their callbacks hold references to locals of a test
  // that has already returned. The loading manager is shut down before its object is destroyed,
  // and the base fixture goes last.
  void TearDown() override {
    UserVarXtHandler::CancelWaits();
    UserInfo::Me::InvalidateCollectionItemHistoryCache();
    loading_->DeinitInternal();
    Engine::Object::DestroyImmediate(loading_->gameObject());
    ModelTest::TearDown();
  }

  // Every request sent since the last call, each as its command followed by its parameters.
  Strings TakeAll() {
    Strings lines;
    for (const SentRequest& r : net_.Sent()) {
      EXPECT_TRUE(r.toWorldExtension) << r.command;
      EXPECT_FALSE(r.toSubRoom) << r.command;
      EXPECT_TRUE(r.restartKeepAlive) << r.command;
      std::string line = r.command;
      for (const std::string& p : r.parameters) line += " " + p;
      lines.push_back(std::move(line));
    }
    net_.Sent().clear();
    return lines;
  }
  // Feeds a line in as if the server had sent it: '%' separates the fields, and the command comes
  // first, followed by the -1 and the reply's own fields.
  static void Arrive(const std::string& line) { Xt::XtRouter::OnStringMessage(XtReader::Split(line)); }

  TestSupport::NetHarness net_;
  LoadingManager* loading_ = nullptr;
  std::shared_ptr<UserInfo> me_;
};

TEST_F(SystemRequestsTest, SendersWriteTheirParametersInOrder) {
  struct Case {
    const char* name;
    std::function<void()> send;
    Strings sent;
  };
  // Tags are written as a count followed by the tags, so an empty list still sends 0. A forced
  // collect adds a 1, while an unforced one leaves the field out. Where a row has a signature, it
  // is the last parameter.
  const Case cases[] = {
      {"user variable", [] { UserVarXtHandler::SetUserVar("77", 12, true); }, {"zs 77 12 1 c2ln"}},
      {"user variable cleared bit", [] { UserVarXtHandler::SetUserVar("500", 3, false); }, {"zs 500 3 0 c2ln"}},
      {"user variable list", [] { UserVarXtHandler::RequestUserVarList(); }, {"zl"}},
      {"debug flag on", [] { DebugFlagsXtHandler::SetDebugFlag("fastTrades", true); }, {"dbs fastTrades 1"}},
      {"debug flag off", [] { DebugFlagsXtHandler::SetDebugFlag("fastTrades", false); }, {"dbs fastTrades 0"}},
      {"debug flags", [] { DebugFlagsXtHandler::RequestDebugFlags(); }, {"dbg"}},
      {"rate limit", [] { RateLimitXtHandler::RequestRateLimitedItemStatus("900", "901"); }, {"rls 900 901"}},
      {"rate limit override", [] { RateLimitXtHandler::RequestSetAvailableDebug("900", "902"); },
       {"rlaDEBUG 900 902"}},
      {"node hop", [] { NodeHopXtHandler::RequestDrainNodeHop(); }, {"nd"}},
      {"progress without tags", [] { AchievementXtHandler::RequestAchievementProgress({}, "-1", 3); },
       {"qpr 0 3 -1 270369 c2ln"}},
      {"progress with two tags", [] { AchievementXtHandler::RequestAchievementProgress({"43777", "43778"}, "610", 1); },
       {"qpr 2 43777 43778 1 610 270369 c2ln"}},
      {"set progress", [] { AchievementXtHandler::RequestAchievementWithSetProgress({"43777"}, 40, "-1"); },
       {"qpsp 1 43777 40 -1 270369 c2ln"}},
      {"collect", [] { AchievementXtHandler::RequestCollectAchievement("610", false); }, {"qc 610 c2ln"}},
      {"collect forced", [] { AchievementXtHandler::RequestCollectAchievement("610", true); }, {"qc 610 1 c2ln"}},
      {"activate", [] { MissionXtHandler::RequestMissionActivate("81000"); }, {"mia 81000"}},
      {"claim", [] { MissionXtHandler::RequestMissionClaimReward("81000"); }, {"micr 81000 c2ln"}},
      {"task progress", [] { MissionXtHandler::RequestMissionUpdateProgress("81000", "81001", 2); },
       {"miup 81000 81001 2 c2ln"}},
      {"collection submit", [] { MissionXtHandler::RequestCollectionSubmit("700"); }, {"cs 700 c2ln"}},
      {"mission reset", [] { MissionXtHandler::RequestMissionReset_DEBUG("81000"); }, {"mirpDEBUG 81000 c2ln"}},
      {"mission complete", [] { MissionXtHandler::RequestMissionComplete_DEBUG("700"); }, {"micmDEBUG 700 c2ln"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each progress report draws a new check value, so the generator is seeded again per row; that
    // is why three rows can all expect 270369. The network statics are reset as well, so one row's
    // send can't affect the next.
    UserInfo::Me::xorShifter = XorShifter(1);
    NetworkManager::ResetStaticsForTesting();
    c.send();
    EXPECT_EQ(TakeAll(), c.sent);
  }
  UserVarXtHandler::Debug_ResetUserVarsAndAchievements();
  EXPECT_TRUE(TakeAll().empty());
}

// Each report takes the next number of a 32-bit xorshift (13, 17, 5). From 1: 1 ^ (1 << 13) =
// 8193, the right shift by 17 adds nothing, and 8193 ^ (8193 << 5) = 270369. The refused third
// report uses up its number too, so the fourth sends 307599695. Drawing only after a successful
// send would break this sequence.
TEST_F(SystemRequestsTest, TheRollingCheckAdvancesPerReportEvenWhenRefused) {
  AchievementXtHandler::RequestAchievementProgress({"43777"}, "-1", 1);
  AchievementXtHandler::RequestAchievementProgress({"43777"}, "-1", 1);
  net_.SetOnline(true, false);
  AchievementXtHandler::RequestAchievementWithSetProgress({"43777"}, 5, "-1");
  net_.SetOnline(true, true);
  AchievementXtHandler::RequestAchievementWithSetProgress({"43777"}, 6, "-1");
  EXPECT_EQ(TakeAll(), (Strings{"qpr 1 43777 1 -1 270369 c2ln", "qpr 1 43777 1 -1 67634689 c2ln",
                                "qpsp 1 43777 6 -1 307599695 c2ln"}))
      << "no resend interval holds back a repeated report; the refused one used 2647435461";
}

// The extra progress report needs both conditions: the mission is 81456 and user variable 63785 is
// set. A value of 0, or mission 81457 with the variable set, yields the activation alone. When
// both are sent, the activation goes first.
TEST_F(SystemRequestsTest, ActivationReportsTheCompletedTaskOfItsOneMission) {
  struct Case {
    const char* mission;
    int32_t variable;
    Strings sent;
  } cases[] = {
      {"81456", 0, {"mia 81456"}},
      {"81456", 1, {"mia 81456", "miup 81456 81458 1 c2ln"}},
      {"81457", 1, {"mia 81457"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mission) + " with " + std::to_string(c.variable));
    NetworkManager::ResetStaticsForTesting();
    me_->SetUserVarLocal("63785", c.variable);
    MissionXtHandler::RequestMissionActivate(c.mission);
    EXPECT_EQ(TakeAll(), c.sent);
  }
}

// The flag is True while no history is cached and False afterwards. The reply carries no entries,
// so the cache must track that an answer came, not whether the history has content.
TEST_F(SystemRequestsTest, TheCompletionStatusAsksForTheHistoryUntilItIsCached) {
  MissionXtHandler::RequestCollectionCompletionStatus();
  EXPECT_EQ(TakeAll(), Strings{"ccs True"});
  NetworkManager::ResetStaticsForTesting();
  Arrive("ccs%-1%0%0");
  MissionXtHandler::RequestCollectionCompletionStatus();
  EXPECT_EQ(TakeAll(), Strings{"ccs False"}) << "an empty history is a cached one";
}

// A wait is matched by user name and variable id, not by order of asking: Pip's reply comes first
// and leaves Bo's wait open. Two waits for the same pair send two requests, but a single reply
// ends both, in the order they were started.
TEST_F(SystemRequestsTest, WaitsForAnotherPlayersVariableReachTheirOwnCallbacks) {
  Strings heard;
  auto record = [&heard](std::string who) {
    return [&heard, who = std::move(who)](int32_t value) { heard.push_back(who + "=" + std::to_string(value)); };
  };
  EXPECT_TRUE(UserVarXtHandler::GetUserVarForOtherUser("Bo", "500", record("Bo 500")));
  EXPECT_TRUE(UserVarXtHandler::GetUserVarForOtherUser("Pip", "500", record("Pip 500")));
  EXPECT_TRUE(UserVarXtHandler::GetUserVarForOtherUser("Pip", "501", record("Pip 501 first")));
  EXPECT_TRUE(UserVarXtHandler::GetUserVarForOtherUser("Pip", "501", record("Pip 501 second")));
  EXPECT_EQ(TakeAll(), (Strings{"zg Bo 500", "zg Pip 500", "zg Pip 501", "zg Pip 501"}));

  Arrive("zg%-1%Pip%500%7");
  Arrive("zg%-1%bo%500%1");    // names compare exactly
  Arrive("zg%-1%Bo%999%1");    // no def: ends no wait
  Arrive("zg%-1%Bo%500%4");
  Arrive("zg%-1%Pip%501%9");   // both waits for one user and variable
  Arrive("zg%-1%Pip%500%8");   // nobody waits any more
  EXPECT_EQ(heard, (Strings{"Pip 500=7", "Bo 500=4", "Pip 501 first=9", "Pip 501 second=9"}));
}

// A refused request returns false and leaves no wait, so Bo's later reply finds nobody. Losing the
// connection drops waits already open, and their callbacks are not called at all.
TEST_F(SystemRequestsTest, AWaitEndsWhenItsRequestIsRefusedOrTheConnectionIsLost) {
  Strings heard;
  net_.SetOnline(false, false);
  EXPECT_FALSE(UserVarXtHandler::GetUserVarForOtherUser("Bo", "500", [&](int32_t v) {
    heard.push_back("refused " + std::to_string(v));
  }));
  net_.SetOnline(true, true);
  EXPECT_TRUE(UserVarXtHandler::GetUserVarForOtherUser("Pip", "500", [&](int32_t v) {
    heard.push_back("lost " + std::to_string(v));
  }));
  CoreMessageManager::SendMessage(NetworkEventID::OnSfsConnectionLost);
  Arrive("zg%-1%Bo%500%4");
  Arrive("zg%-1%Pip%500%5");
  // The streamed message is evaluated only if the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(heard.empty()) << heard.front();

  EXPECT_TRUE(UserVarXtHandler::GetUserVarForOtherUser("Pip", "500", [&](int32_t v) {
    heard.push_back("later " + std::to_string(v));
  }));
  Arrive("zg%-1%Pip%500%6");
  EXPECT_EQ(heard, Strings{"later 6"}) << "a wait after the loss listens again";
}

// The callback registers a new wait while the reply to the first is still being handled. The
// handler must survive its waits changing at that moment and must keep the new one for the next
// reply.
TEST_F(SystemRequestsTest, ACallbackMayStartTheNextWait) {
  Strings heard;
  UserVarXtHandler::GetUserVarForOtherUser("Bo", "500", [&](int32_t v) {
    heard.push_back("500=" + std::to_string(v));
    UserVarXtHandler::GetUserVarForOtherUser("Bo", "501",
                                             [&](int32_t w) { heard.push_back("501=" + std::to_string(w)); });
  });
  Arrive("zg%-1%Bo%500%1");
  Arrive("zg%-1%Bo%501%2");
  EXPECT_EQ(heard, (Strings{"500=1", "501=2"}));
}

}  // namespace
