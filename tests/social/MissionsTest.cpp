// Mission progress with the recording server and an in-memory missions chart: which missions
// report, the fixed hooks, touch lists, and the once-per-stay rule of action tasks in a trigger.
#include "world/Missions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Avatar_Local.h"
#include "data/charts/MissionsChartData.h"
#include "data/defs/AvatarLookDefs.h"
#include "data/features/MissionDefs.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "model/ModelFixture.h"
#include "model/UserInfoMe.h"
#include "social/missions/MissionTouchable.h"
#include "social/missions/MissionTrigger.h"
#include "support/client/NetHarness.h"
#include "world/Touchable.h"

namespace {

using MissionLines = std::vector<std::string>;

// Gives each test a chart of four missions, a logged-in player and a recording server. Progress is
// judged by the "miup" requests that reach the server, so a mission that must stay silent shows up
// as an empty list.
class MissionsTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    auto* chart = Engine::GameObject::Create("missions")->AddComponent<MissionsChartData>();
    chart->SetInstance();
    // 500 and 501 have the same flags, so the active mission id set below is what separates them.
    // 502 is disabled and 503 is a hidden achievement; neither of these is ever made active.
    const struct {
      const char* id;
      bool disabled;
      bool hidden;
    } missions[] = {{"500", false, false}, {"501", false, false}, {"502", true, false}, {"503", false, true}};
    for (const auto& m : missions) {
      auto def = std::make_shared<MissionDef>();
      def->defID = m.id;
      def->isDisabled = m.disabled;
      def->hiddenAchievement = m.hidden;
      chart->CacheDef(def);
    }
    LogInAs("me");
    UserInfo::Me::ActiveMissionDefId = "500";
  }
  void TearDown() override {
    // The active mission, the mission table and the avatar instance are static and would outlive
    // the test. The instance is set to null before the base tear-down, so no pointer to this
    // test's avatar stays behind.
    UserInfo::Me::ActiveMissionDefId = "-1";
    UserInfo::Me::Missions.clear();
    Avatar_Local::SetInstance(nullptr);
    ModelTest::TearDown();
  }
  // Each request's command and its three parameters (the signature slot left out).
  MissionLines Sent() {
    // Turns each recorded request into one line such as "miup 500 t1 2" and then empties the
    // record, so each call shows just what was sent since the call before it.
    MissionLines out;
    for (const auto& r : net_.Sent()) {
      std::string line = r.command;
      for (size_t i = 0; i < r.parameters.size() && i < 3; ++i) line += " " + r.parameters[i];
      out.push_back(line);
    }
    net_.Sent().clear();
    return out;
  }

  TestSupport::NetHarness net_;
};

TEST_F(MissionsTest, OnlyTheActiveMissionOrAHiddenAchievementReports) {
  struct Case {
    const char* mission;
    MissionLines sent;
  } cases[] = {
      {"500", {"miup 500 t1 2"}},  // the active one
      {"501", {}},                 // not active
      {"502", {}},                 // disabled
      {"503", {"miup 503 t1 2"}},  // a hidden achievement
      {"999", {}},                 // unknown: logged
  };
  // The cases run in one session without a reset between them; this works because Sent() empties
  // the record after each case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mission);
    Missions::UpdateMissionProgress(c.mission, "t1", 2);
    EXPECT_EQ(Sent(), c.sent);
  }
  EXPECT_EQ(log_.Count("Client requested progress on an invalid mission ID: 999 Task: t1"), 1u);

  // The hook carries its own mission and task ids. The set-up put no 79755 into the chart, yet the
  // report goes out once that id is the active mission.
  UserInfo::Me::ActiveMissionDefId = "79755";
  Missions::OnCreateMastertrack();
  EXPECT_EQ(Sent(), MissionLines{"miup 79755 80042 1"});
  // The window hook is tried with two different active missions before the record is read, so the
  // one check below covers both calls.
  Missions::OnTheaterWindowClosed();
  UserInfo::Me::ActiveMissionDefId = "78396";
  Missions::OnTheaterWindowClosed();
  EXPECT_TRUE(Sent().empty()) << "outside level 1451";
}

TEST_F(MissionsTest, TouchListsReportTheirTasksAndEmptyListsRegisterNothing) {
  auto* go = Engine::GameObject::Create("sign");
  auto* touchable = go->AddComponent<Touchable>();
  auto* mission = go->AddComponent<MissionTouchable>();
  // The list is filled before MStart, because that is where the handlers are registered and where
  // empty lists are passed over. Two tap tasks share a single handler, hence a count of 1 and not
  // 2.
  mission->tapTasks = {{"500", "a"}, {"500", "b"}};
  mission->MStart();
  EXPECT_EQ(touchable->onTouchTap.Count(), 1u);
  EXPECT_EQ(touchable->onTouchStart.Count(), 0u);
  EXPECT_EQ(touchable->onTouchHold.Count(), 0u);
  EXPECT_EQ(touchable->onTouchRelease.Count(), 0u);
  // One tap walks the list in order and reports each task with a progress of 1.
  touchable->TouchTap();
  EXPECT_EQ(Sent(), (MissionLines{"miup 500 a 1", "miup 500 b 1"}));
}

TEST_F(MissionsTest, ADanceInsideATriggerReportsOncePerStay) {
  auto* player = Engine::GameObject::Create("player");
  auto* avatar = player->AddComponent<Avatar_Local>();
  Avatar_Local::SetInstance(avatar);
  auto* body = player->AddComponent<Engine::BoxCollider>();
  auto* zone = Engine::GameObject::Create("stage")->AddComponent<MissionTrigger>();
  zone->triggerEnterTasks = {{"500", "enter"}};
  // The action is matched by its def id: "Dance" here has to equal the defID given to the action
  // below, or the dance would report nothing.
  zone->actionInTriggerTasks = {MissionTrigger::ActionMissionTask{"Dance", {"500", "dance"}, false}};
  AvatarActionDef dance;
  dance.defID = "Dance";

  // This dance happens before the player enters. The list read after the entry holds the enter
  // task alone, which shows that the early dance was not reported.
  avatar->OnAction(dance);
  zone->OnTriggerEnter(body);
  EXPECT_EQ(Sent(), MissionLines{"miup 500 enter 1"});
  // Two dances in the same stay give one report, so the task is spent until the player leaves and
  // comes back.
  avatar->OnAction(dance);
  avatar->OnAction(dance);
  EXPECT_EQ(Sent(), MissionLines{"miup 500 dance 1"});
  zone->OnTriggerExit(body);
  avatar->OnAction(dance);
  EXPECT_TRUE(Sent().empty());
  // A new entry starts a new stay: the enter task reports again and the dance task is ready once
  // more.
  zone->OnTriggerEnter(body);
  avatar->OnAction(dance);
  EXPECT_EQ(Sent(), (MissionLines{"miup 500 enter 1", "miup 500 dance 1"}));

  // The player is still inside when the trigger is destroyed, so no exit has run to unhook it. The
  // destroy step must take the handler off the avatar itself, or the next action would call into a
  // dead trigger.
  zone->MOnDestroy();
  EXPECT_EQ(avatar->OnAction.Count(), 0u) << "no handler left on the avatar";
}

}  // namespace
