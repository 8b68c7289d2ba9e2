/*
 * Drives mission progress through the static user model and checks what the notification window
 * then shows. The fixture stands in for the game data: hooks look up definitions in a map and
 * return fixed texts, and an icon seam records the ids asked for. A progress call leads to a
 * notice once frames have run, so each check of the window comes after t.Frames. The user, the
 * progress and the hooks are global state that one test must not leave to the next.
 */
#include <gtest/gtest.h>

#include <map>

#include "WindowTestHost.h"
#include "data/features/MissionDefs.h"
#include "engine/WidgetKit.h"
#include "model/ItemDefs.h"
#include "model/UserInfoMe.h"
#include "ui/framework/FrameworkWindows.h"
#include "ui/journey/UI_Window_Missions.h"

namespace {

using Me = UserInfo::Me;

Engine::GameObject* NoticeChild(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* c = Engine::GameObject::Create(name);
  c->transform()->SetParent(parent->transform(), false);
  return c;
}

// Reaching a mission task's target opens the notification window; the suite is the account's.
class UserInfoMeMissionNoticeTest : public uitest::WindowTest {
 protected:
  // Builds by hand the parts of the notice that the tests read or that its slide moves, then
  // installs the hooks. The definitions can be added last because the hook searches the map at the
  // time of each call.
  void SetUp() override {
    StartCore();
    auto* tpl = AddTemplate<UI_Window_Notification>(UI_Window_Notification::_windowId);
    Engine::GameObject* slide = NoticeChild(tpl->gameObject(), "Slide");
    tpl->tween = slide->transform();
    tpl->label = NoticeChild(slide, "Text")->AddComponent<Engine::UILabel>();
    tpl->texture = NoticeChild(slide, "Image")->AddComponent<Engine::UITexture>();
    tpl->groupButton = NoticeChild(slide, "Button");
    tpl->labelButton = NoticeChild(tpl->groupButton.get(), "Label")->AddComponent<Engine::UILabel>();
    AddTemplate<UI_Window_Missions>(UI_Window_Missions::_windowId);
    // Calls done at once, so an icon counts as loaded within the same call and no test has to wait
    // for a picture.
    WindowSeams::Get().setIconUsingImageDefID = [this](Engine::UITexture*, const std::string& id, std::function<void()> done) {
      icons.push_back(id);
      done();
    };
    ItemDefHooks& h = ItemDefs::Hooks();
    // An id missing from the map gives a null definition, which is the case that task 899
    // exercises.
    h.getDef = [this](InventoryType, std::string_view id) -> std::shared_ptr<BaseDef> {
      const auto it = defs.find(std::string(id));
      return it == defs.end() ? nullptr : it->second;
    };
    // Ids not listed here give "-1", so a label built from another text id fails its comparison
    // visibly.
    h.localizedString = [](std::string_view id) -> std::string {
      if (id == "9100") return "Collect {0} shells";
      if (id == "60933") return "Claim";
      if (id == "78764") return "View";
      return "-1";
    };
    h.localizedFormat = [](std::string_view id, const std::vector<std::string>& args) {
      return id == "78368" && args.size() == 1 ? "Done: " + args[0] : std::string("-1");
    };
    Me::SetUser(UserInfo::Create("ann", UserNameStatus::Moderated, 1));
    // Mission 800 needs both of its tasks, so one finished task leaves it open. Mission 850 is
    // hidden, and its single task is finished by a progress of 1.
    AddMission("800", {"801", "802"}, false);
    AddMission("850", {"851"}, true);
    AddTask("801", 3);
    AddTask("802", 1);
    AddTask("851", 1);
  }
  // The hooks capture this fixture and the progress is static, so both are dropped before the
  // fixture goes away.
  void TearDown() override {
    ItemDefs::ResetHooks();
    Me::Missions.clear();
    Me::Clear();
  }
  void AddMission(const std::string& id, std::vector<std::string> tasks, bool hidden) {
    auto mission = std::make_shared<MissionDef>();
    mission->defID = id;
    mission->tasks = std::move(tasks);
    mission->iconDefID = "icon" + id;
    mission->hiddenAchievement = hidden;
    defs[id] = mission;
  }
  void AddTask(const std::string& id, int32_t target) {
    auto task = std::make_shared<MissionTaskDef>();
    task->defID = id;
    task->targetValue = target;
    task->titleLocDefID = "9100";
    defs[id] = task;
  }
  // Missions and tasks share this map, so their ids must differ; adding an id twice replaces the
  // first definition.
  std::map<std::string, std::shared_ptr<BaseDef>> defs;
  std::vector<std::string> icons;
};

TEST_F(UserInfoMeMissionNoticeTest, ReachingATargetShowsTheNotice) {
  // Task 801 has a target of 3, so a progress of 2 stays one short and opens nothing.
  Me::SetMissionProgress("800", "801", 2);
  t.Frames(3);
  EXPECT_EQ(UI_Window_Notification::instance(), nullptr);

  Me::SetMissionProgress("800", "801", 3);
  t.Frames(3);
  UI_Window_Notification* notice = UI_Window_Notification::instance();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->label->text, "Done: Collect 3 shells");
  EXPECT_EQ(notice->labelButton->text, "View");  // task 802 still open
  // The picture comes from the mission's iconDefID, "icon" plus "800"; the task has no icon of its
  // own here.
  EXPECT_EQ(icons, (std::vector<std::string>{"icon800"}));
  ASSERT_TRUE(notice->buttonAction);
  notice->buttonAction();
  t.Frames(3);
  EXPECT_NE(KVRTWindowManager::GetWindow(UI_Window_Missions::_windowId), nullptr);
  EXPECT_EQ(UI_Window_Missions::lastStartMission, "");
  // Shown for 5 s after its half-second slide, then it slides away and closes.
  t.Frames(80);
  EXPECT_NE(UI_Window_Notification::instance(), nullptr);
  t.Frames(24);
  EXPECT_EQ(UI_Window_Notification::instance(), nullptr);

  // Task 801 already stands at 3 of 3, so 1 of 1 here finishes the last open task and the button
  // text changes from "View" to "Claim".
  Me::SetMissionProgress("800", "802", 1);
  t.Frames(3);
  ASSERT_NE(UI_Window_Notification::instance(), nullptr);
  EXPECT_EQ(UI_Window_Notification::instance()->labelButton->text, "Claim");  // the mission is complete
}

TEST_F(UserInfoMeMissionNoticeTest, HiddenAchievementsAndTasksWithoutDefShowNothing) {
  Me::SetMissionProgress("850", "851", 1);
  Me::SetMissionProgress("800", "899", 5);
  t.Frames(3);
  EXPECT_EQ(UI_Window_Notification::instance(), nullptr);
  // The missing notice must not mean lost progress: both values are stored, even for task 899,
  // which has no definition and is not in the mission's task list.
  EXPECT_EQ(Me::GetMissionTaskProgress("850", "851"), 1);
  EXPECT_EQ(Me::GetMissionTaskProgress("800", "899"), 5);
}

}  // namespace
