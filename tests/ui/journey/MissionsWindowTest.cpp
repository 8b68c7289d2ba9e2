// The missions window and its mission details sub-window on a template built here, with the
// requests recorded and the replies arriving through the reply router. The missions of these
// tests are defs made here (no mission chart), so the missions tab lists no rows.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../framework/WindowTestHost.h"
#include "core/LoadingManager.h"
#include "data/features/MissionDefs.h"
#include "engine/WidgetKit.h"
#include "engine/WidgetKitLayout.h"
#include "model/ItemDefs.h"
#include "model/UserInfoMe.h"
#include "net/wire/XtReader.h"
#include "net/replies/XtRouter.h"
#include "support/RemoteEventParams.h"
#include "ui/framework/FrameworkWindows.h"
#include "ui/framework/UIWindowId.h"
#include "ui/inventory/UI_Window_PrizeList.h"
#include "ui/journey/UI_Btn_Mission.h"
#include "ui/journey/UI_Window_MissionDetails.h"
#include "ui/journey/UI_Window_MissionCollectionDetails.h"
#include "ui/journey/UI_Window_Missions.h"

namespace {

using Me = UserInfo::Me;
using Strings = std::vector<std::string>;

// Creates a named child below a parent and returns it. Passing false to SetParent makes the child
// take its place relative to the parent instead of keeping its world pose.
Engine::GameObject* Part(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* c = Engine::GameObject::Create(name);
  c->transform()->SetParent(parent->transform(), false);
  return c;
}

// Tests press the window's buttons by calling its handlers, then read what came out: Sent for
// network requests, Events for analytics, Shown for a popup and icons for images asked for.
// Replies are fed in with Arrive, and a few frames follow before the window is checked. Requests
// and events are never cleared within a test, so an expected list holds everything since its
// start, and an unchanged list proves that nothing new was sent.
class MissionsWindowTest : public uitest::WindowTest {
 protected:
  // The core comes up first and the templates are registered before any window opens. Network
  // recording, the loading manager, the icon and item hooks and the user follow, so a test body
  // can open the missions window at once.
  void SetUp() override {
    StartCore();
    AddPopupTemplate(std::string(UIWindowId::YesNo));
    AddPopupTemplate(std::string(UIWindowId::OK), {"btn_ok"});
    AddNotificationTemplate();
    BuildMissionsTemplate();
    net_.Start();
    loading_ = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
    LoadingManager::SetQueueMessages(false);
    // Notes the image id and reports completion straight away, so a notice that waits for its
    // image can go on without a real load.
    WindowSeams::Get().setIconUsingImageDefID = [this](Engine::UITexture*, const std::string& id,
                                                       std::function<void()> done) {
      icons.push_back(id);
      done();
    };
    // Answers each item lookup from the defs map, whatever inventory type is asked for. An unknown
    // id gives null, as for an item that does not exist.
    ItemDefs::Hooks().getDef = [this](InventoryType, std::string_view id) -> std::shared_ptr<BaseDef> {
      const auto it = defs.find(std::string(id));
      return it == defs.end() ? nullptr : it->second;
    };
    Me::SetUser(UserInfo::Create("ann", UserNameStatus::Moderated, 1));
    AddMission("800");
    AddMission("850");
    UI_Window_PrizeList::Openings().clear();
  }
  // The loading manager is shut down before its object is destroyed. The item hooks must be reset
  // because they capture this fixture, and the active mission goes back to "-1", the value for
  // none, so the next test does not start with a mission running.
  void TearDown() override {
    loading_->DeinitInternal();
    Engine::Object::DestroyImmediate(loading_->gameObject());
    net_.Stop();
    ItemDefs::ResetHooks();
    Me::ActiveMissionDefId = "-1";
    Me::Missions.clear();
    Me::Clear();
  }

  // Gives the start and stop notices a window to appear in, with the sliding part, text, image and
  // button that the notification refers to.
  void AddNotificationTemplate() {
    auto* tpl = AddTemplate<UI_Window_Notification>(UI_Window_Notification::_windowId);
    Engine::GameObject* slide = Part(tpl->gameObject(), "Slide");
    tpl->tween = slide->transform();
    tpl->label = Part(slide, "Text")->AddComponent<Engine::UILabel>();
    tpl->texture = Part(slide, "Image")->AddComponent<Engine::UITexture>();
    tpl->groupButton = Part(slide, "Button");
    tpl->labelButton = Part(tpl->groupButton.get(), "Label")->AddComponent<Engine::UILabel>();
  }

  // Builds the window with just the parts these tests reach. The details and collection windows
  // are children of the missions window and not templates of their own, so they are copied and
  // opened along with it.
  void BuildMissionsTemplate() {
    UI_Window_Missions* w = AddTemplate<UI_Window_Missions>(UI_Window_Missions::_windowId);
    Engine::GameObject* root = w->gameObject();
    w->groupTutorial = Part(root, "Tutorial");
    w->groupMainMenu = Part(root, "Main");
    w->groupTabs = Part(w->groupMainMenu.get(), "Tabs");
    w->groupTabMissionsUnselected = Part(w->groupTabs.get(), "MissionsOff");
    w->groupTabCollectionsUnselected = Part(w->groupTabs.get(), "CollectionsOff");
    w->groupTabHiddenAchievementUnselected = Part(w->groupTabs.get(), "HiddenOff");
    w->gridMissions = Part(w->groupMainMenu.get(), "Grid");
    w->groupLoading = Part(root, "Loading");
    Engine::GameObject* row = Part(root, "RowTemplate");
    // The row stays inactive, as it serves only as a pattern to copy; OpenDetails switches its own
    // copy on. Missions and collections share this one pattern.
    row->SetActive(false);
    row->AddComponent<Engine::UIButton>();
    auto* rowButton = row->AddComponent<UI_Btn_Mission>();
    rowButton->title = Part(row, "Title")->AddComponent<Engine::UILabel>();
    rowButton->groupIsActive = Part(row, "Active");
    rowButton->groupIsNotActive = Part(row, "NotActive");
    w->missionButtonTemplate = rowButton;
    w->collectionButtonTemplate = rowButton;

    Engine::GameObject* details = Part(root, "Details");
    details->AddComponent<Engine::UIPanel>();
    auto* d = details->AddComponent<UI_Window_MissionDetails>();
    d->labelTitle = Part(details, "Title")->AddComponent<Engine::UILabel>();
    d->tableMissionTasks = Part(details, "Tasks")->AddComponent<Engine::UITable>();
    d->groupIsActiveMission = Part(details, "IsActive");
    d->groupIsNotActiveMission = Part(details, "IsNotActive");
    d->groupMissionComplete = Part(details, "Complete");
    d->buttonClaimReward = Part(d->groupMissionComplete.get(), "btn_ClaimPrize")->AddComponent<Engine::UIButton>();
    d->groupLoading = Part(details, "Loading");
    d->groupLoading->SetActive(false);
    d->groupRequiredMissionPrompt = Part(details, "RequiredPrompt");
    d->missionPosition = Part(details, "Landing")->transform();
    w->windowMissionDetails = d;
    Engine::GameObject* collection = Part(root, "CollectionDetails");
    collection->AddComponent<Engine::UIPanel>();
    w->windowCollectionDetails = collection->AddComponent<UI_Window_MissionCollectionDetails>();
  }

  // Stores a mission under its id for the item hook to find. The icon id is derived from it,
  // "icon800" for "800", so a test can tell whose image was shown. The prize "-1" stands for no
  // prize, which the view-prize test depends on.
  void AddMission(const std::string& id) {
    auto mission = std::make_shared<MissionDef>();
    mission->defID = id;
    mission->iconDefID = "icon" + id;
    mission->prizeRef = "-1";
    defs[id] = mission;
  }
  // The cast is unchecked and relies on defs holding nothing but missions, as AddMission puts them
  // there. An id that was not added gives null.
  std::shared_ptr<MissionDef> Mission(const std::string& id) { return std::static_pointer_cast<MissionDef>(defs[id]); }

  // Opens the window and lets four frames pass so that it is there to use. Returns null if it did
  // not open, which callers check.
  UI_Window_Missions* OpenMissions() {
    UI_Window_Missions::OpenWindow();
    t.Frames(4);
    return UI_Window_Missions::instance();
  }
  // Opens the missions window, then the details of a mission as a tapped row would.
  UI_Window_MissionDetails* OpenDetails(const std::string& missionId) {
    UI_Window_Missions* missions = OpenMissions();
    if (!missions) return nullptr;
    t.Frames(8);  // the rows' deferred build
    // The missions tab has no rows of its own here, so one is copied from the pattern, switched on
    // and put into the grid. Setup must come before the selection, since the details take their
    // mission from the row.
    Engine::GameObject* row = Engine::GameObject::Instantiate(*missions->missionButtonTemplate->gameObject());
    row->SetActive(true);
    row->transform()->SetParent(missions->gridMissions->transform(), false);
    auto* button = row->GetComponent<UI_Btn_Mission>();
    button->Setup(Mission(missionId), missions, nullptr);
    missions->OnMissionSelected(button);
    t.Frames(2);
    return missions->windowMissionDetails.get();
  }

  // Lists the recorded requests of one command in the order sent, each as the command followed by
  // its parameters: command "mia" with "800" becomes "mia 800".
  Strings Sent(const std::string& cmd) {
    Strings lines;
    for (const auto& r : net_.real->requests) {
      if (r.command != cmd) continue;
      std::string line = r.command;
      for (const auto& p : r.parameters) line += " " + p;
      lines.push_back(line);
    }
    return lines;
  }
  // The remote events of the names given, as "name key=value ..." with their mission parameters.
  Strings Events(const Strings& names) {
    Strings out;
    for (const auto& e : t.remoteAnalytics().events) {
      if (std::find(names.begin(), names.end(), e.name) == names.end()) continue;
      std::string line = e.name;
      for (const auto& p : e.parameters)
        if (p.name.starts_with("mission")) line += " " + p.name + "=" + TestSupport::RemoteText(e, p.name);
      out.push_back(line);
    }
    return out;
  }
  // Hands a raw reply line to the router as if it had come from the server. The parts are
  // separated by percent signs and the first is the command.
  static void Arrive(const std::string& line) { Xt::XtRouter::OnStringMessage(XtReader::Split(line)); }

  uitest::RecordingNetwork net_;
  LoadingManager* loading_ = nullptr;
  std::map<std::string, std::shared_ptr<BaseDef>> defs;
  Strings icons;
};

// Covers three closes: answering no keeps the window, answering yes closes it, and with a mission
// active there is no question at all.
TEST_F(MissionsWindowTest, CloseOnTheMissionsTabAsksOnlyWithoutAnActiveMission) {
  UI_Window_Missions* missions = OpenMissions();
  ASSERT_NE(missions, nullptr);
  EXPECT_EQ(missions->currentTab(), UI_Window_Missions::Tabs::Missions);
  EXPECT_EQ(Events({"mission_tab_opened"}), Strings{"mission_tab_opened"});

  missions->BtnClicked_Close();
  t.Frames(3);
  ASSERT_NE(Shown(), nullptr);
  Press("btn_no");
  EXPECT_NE(UI_Window_Missions::instance(), nullptr) << "any answer but yes keeps the window";
  missions->BtnClicked_Close();
  t.Frames(3);
  Press("btn_yes");
  EXPECT_EQ(UI_Window_Missions::instance(), nullptr);

  Me::ActiveMissionDefId = "800";
  missions = OpenMissions();
  ASSERT_NE(missions, nullptr);
  missions->BtnClicked_Close();
  t.Frames(3);
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_EQ(UI_Window_Missions::instance(), nullptr);
}

// Pressing the tab twice must give one request, not two. While the answer is pending the loading
// look shows and no collection counts as claimed; the reply then marks "700" and leaves "701"
// unclaimed.
TEST_F(MissionsWindowTest, TheCollectionsTabAsksForTheClaimedCollectionsOnce) {
  UI_Window_Missions* missions = OpenMissions();
  ASSERT_NE(missions, nullptr);
  missions->BtnClicked_Tab_Collections();
  missions->BtnClicked_Tab_Collections();
  t.Frames(2);
  EXPECT_EQ(Sent("ccs"), Strings{"ccs True"}) << "no item history cached yet";
  EXPECT_TRUE(missions->groupLoading->activeSelf());
  EXPECT_FALSE(missions->CollectionClaimed("700"));

  Arrive("ccs%-1%1%700%0");
  t.Frames(4);
  EXPECT_TRUE(missions->CollectionClaimed("700"));
  EXPECT_FALSE(missions->CollectionClaimed("701"));
  EXPECT_FALSE(missions->groupLoading->activeSelf());
  EXPECT_TRUE(missions->groupTabMissionsUnselected->activeSelf());
  EXPECT_FALSE(missions->groupTabCollectionsUnselected->activeSelf());

  // Back on missions and again on collections: a new question, now with the history cached.
  missions->BtnClicked_Tab_Missions();
  missions->BtnClicked_Tab_Collections();
  t.Frames(2);
  EXPECT_EQ(Sent("ccs"), (Strings{"ccs True", "ccs False"}));
  EXPECT_EQ(Events({"mission_tab_opened", "collection_tab_opened"}),
            (Strings{"mission_tab_opened", "collection_tab_opened", "mission_tab_opened", "collection_tab_opened"}));
}

// Walks through a full start and stop. A press only sends the request and shows the loading look;
// the groups for active and not active change once the reply has arrived.
TEST_F(MissionsWindowTest, StartingWithoutAnActiveMissionSendsItsId) {
  UI_Window_MissionDetails* details = OpenDetails("800");
  ASSERT_NE(details, nullptr);
  EXPECT_TRUE(details->IsOpen());
  EXPECT_FALSE(UI_Window_Missions::instance()->groupMainMenu->activeSelf()) << "hidden while the details show";
  EXPECT_TRUE(details->groupIsNotActiveMission->activeSelf());
  ASSERT_NE(details->duplicatedButton(), nullptr);

  details->BtnClicked_StartMission();
  EXPECT_EQ(Sent("mia"), Strings{"mia 800"});
  EXPECT_TRUE(details->groupLoading->activeSelf());
  EXPECT_EQ(Events({"mission_details_opened", "mission_start"}),
            (Strings{"mission_details_opened mission_def_id=800", "mission_start mission_def_id=800"}));

  // The reply names the mission active: the start notice with the mission's icon.
  Arrive("mia%-1%1%800");
  t.Frames(3);
  EXPECT_FALSE(details->groupLoading->activeSelf());
  EXPECT_TRUE(details->groupIsActiveMission->activeSelf());
  EXPECT_FALSE(details->groupIsNotActiveMission->activeSelf());
  ASSERT_NE(UI_Window_Notification::instance(), nullptr);
  EXPECT_EQ(icons.back(), "icon800");

  // Starting the active mission again sends nothing.
  details->BtnClicked_StartMission();
  // The list still holds the single earlier request, which shows that the second press sent
  // nothing.
  EXPECT_EQ(Sent("mia"), Strings{"mia 800"});

  // Stopping: "-1", and the reply "0" shows the stop notice (no image).
  details->BtnClicked_StopMission();
  EXPECT_EQ(Sent("mia"), (Strings{"mia 800", "mia -1"}));
  Arrive("mia%-1%1%0");
  t.Frames(3);
  EXPECT_TRUE(details->groupIsNotActiveMission->activeSelf());
  EXPECT_EQ(Events({"mission_stop"}), Strings{"mission_stop mission_def_id=800 mission_stop_reason=stopped_by_player"});
}

// Declining sends nothing. Accepting sends only the new id, with no separate "mia -1" for the old
// mission. The events are read at the end over both attempts, so one start and one stop also prove
// that declining logged neither.
TEST_F(MissionsWindowTest, SwitchingAsksThenLogsStartBeforeStopAndSendsOneRequest) {
  Me::ActiveMissionDefId = "850";
  UI_Window_MissionDetails* details = OpenDetails("800");
  ASSERT_NE(details, nullptr);
  details->BtnClicked_StartMission();
  t.Frames(3);
  ASSERT_NE(Shown(), nullptr);
  Press("btn_no");
  EXPECT_TRUE(Sent("mia").empty());

  details->BtnClicked_StartMission();
  t.Frames(3);
  Press("btn_yes");
  EXPECT_EQ(Sent("mia"), Strings{"mia 800"});
  EXPECT_EQ(Events({"mission_start", "mission_stop"}),
            (Strings{"mission_start mission_def_id=800 mission_old=850", "mission_stop mission_def_id=850 mission_new=800"}));
}

// The start reply here differs from a successful one in its third part, 0 instead of 1. The
// mission must not become active and no notice may appear, but the loading look has to go so the
// player is not stuck.
TEST_F(MissionsWindowTest, FailedRepliesOnlyHideTheLoadingLook) {
  UI_Window_MissionDetails* details = OpenDetails("800");
  ASSERT_NE(details, nullptr);
  details->BtnClicked_StartMission();
  Arrive("mia%-1%0%800");
  t.Frames(3);
  EXPECT_FALSE(details->groupLoading->activeSelf());
  EXPECT_EQ(UI_Window_Notification::instance(), nullptr);
  EXPECT_TRUE(details->groupIsNotActiveMission->activeSelf());

  details->BtnClicked_ClaimMissionPrize();
  EXPECT_EQ(Sent("micr").size(), 1u);
  EXPECT_TRUE(details->groupLoading->activeSelf());
  Arrive("micr%-1%800%0");
  t.Frames(2);
  EXPECT_FALSE(details->groupLoading->activeSelf());
  EXPECT_TRUE(details->buttonClaimReward->isEnabled) << "the player may try again";
  // The event is logged by the press and stays logged although the claim failed. Its parameter
  // carries the mission's id.
  EXPECT_EQ(Events({"mission_details_reward_claimed"}), Strings{"mission_details_reward_claimed mission_task_def_id=800"});
}

TEST_F(MissionsWindowTest, ClaimedRewardsStopNothingAndAMissingPrizeIsSaid) {
  // The progress entry is added before it is marked, so the claimed flag has an entry to be set
  // on.
  Me::Missions.emplace("800", MissionProgress("800"));
  Me::SetMissionRewardClaimed("800");
  UI_Window_MissionDetails* details = OpenDetails("800");
  ASSERT_NE(details, nullptr);
  details->BtnClicked_StopMission();
  EXPECT_TRUE(Sent("mia").empty());
  EXPECT_FALSE(details->groupLoading->activeSelf());

  // The mission's prize is "-1", so a message takes the place of the prize list, and the list of
  // openings cleared in SetUp stays empty.
  details->BtnClicked_ViewMissionPrize();
  t.Frames(3);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->_message->text, "Prizes for this Mission have not been set up");
  EXPECT_TRUE(UI_Window_PrizeList::Openings().empty());
}

TEST_F(MissionsWindowTest, ClosingTheDetailsShowsTheListAgainAndHearsNoMoreReplies) {
  UI_Window_MissionDetails* details = OpenDetails("800");
  ASSERT_NE(details, nullptr);
  details->BtnClicked_Back();
  t.Frames(2);
  EXPECT_FALSE(details->IsOpen());
  EXPECT_TRUE(UI_Window_Missions::instance()->groupMainMenu->activeSelf());
  EXPECT_EQ(details->duplicatedButton(), nullptr);
  // The loading look is switched on by hand as a probe: an open window would hide it on this
  // reply, as the start test shows, so finding it still on proves that the closed window did not
  // react.
  details->groupLoading->SetActive(true);
  Arrive("mia%-1%1%800");
  t.Frames(2);
  EXPECT_TRUE(details->groupLoading->activeSelf()) << "a closed window does not hear the reply";
}

}  // namespace
