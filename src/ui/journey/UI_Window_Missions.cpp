/*
 * Drives the missions window: it shows either a grid of mission rows or a grid of collection rows,
 * and opens a details sub-window for a tapped row. OpenWindow loads the window and picks the
 * missions tab before opening it; SetTab then starts the chosen tab's set-up. Mission rows come
 * straight from the chart data, while collection rows wait for a server reply that tells which are
 * completed. Both paths end in a spawn step that clears the grid, waits some frames and fills it,
 * sharing one row list, one pager and one loading group.
 */
#include "ui/journey/UI_Window_Missions.h"

#include <utility>

#include "actors/Avatar_Local.h"
#include "core/CoreLocalSaveManager.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/GCR.h"
#include "core/routines/WaitController.h"
#include "data/catalogue/OfferDefs.h"
#include "data/charts/CollectionsChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/MissionsChartData.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "model/UserInfoMe.h"
#include "net/analytics/RemoteAnalyticsManager.h"
#include "net/analytics/RemoteTestSetting.h"
#include "net/replies/achievement/AchievementMessages.h"
#include "net/requests/MissionXtHandler.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/hud/UI_HUD.h"
#include "ui/journey/UI_Btn_Mission.h"
#include "ui/journey/UI_Window_MissionDetails.h"
#include "ui/journey/UI_Window_HiddenAchievements.h"
#include "ui/journey/UI_Window_MissionCollectionDetails.h"
#include "ui/widgets/UI_SimplePageSystem.h"
#include "util/SharedUtils.h"

namespace {

constexpr const char* kMissionsSeenTutorialVar = "78293";
constexpr const char* kMissionsHiddenAchievementsSave = "EnableHiddenAchievements";
constexpr const char* kMissionsHiddenAchievementsGlobal = "95614";
constexpr const char* kMissionsFirstMissionSetting = "FirstMission";
// Frame waits before the grid is filled. The missions tab goes through the first two in turn, so
// its rows come 2 + 5 = 7 frames after SetTab; collection rows come 2 frames after the server's
// reply.
constexpr int kMissionsSetupFrames = 2;
constexpr int kMissionsRowFrames = 5;
constexpr int kCollectionsRowFrames = 2;

void ShowMissionsPart(const Engine::Ref<Engine::GameObject>& part, bool on) {
  if (part) part->SetActive(on);
}

// Clones the template's whole game object into the grid and returns the clone's row component, or
// null when the template or grid is missing, so callers must check. Scale and position are reset
// after parenting, so the template's own placement doesn't carry over. The row is still blank
// until its Setup runs.
UI_Btn_Mission* MakeMissionsRow(const Engine::Ref<UI_Btn_Mission>& rowTemplate, Engine::GameObject* grid) {
  if (!rowTemplate || !grid) return nullptr;
  Engine::GameObject* row = Engine::GameObject::Instantiate(*rowTemplate->gameObject());
  row->SetActive(true);
  row->transform()->SetParent(grid->transform(), false);
  row->transform()->SetLocalScale(Engine::Vector3(1, 1, 1));
  row->transform()->SetLocalPosition(Engine::Vector3(0, 0, 0));
  return row->GetComponent<UI_Btn_Mission>();
}

}  // namespace

Engine::MemberTable UI_Window_Missions::Category::MakeMemberTable() {
  using P = UI_Window_Missions::Category;
  return Engine::MemberTableBuilder<P>("UI_Window_Missions.Category")
      .Field("localizationDefID", &P::localizationDefID)
      .Field("colorBG", &P::colorBG)
      .Field("colorLabel", &P::colorLabel)
      .Build();
}

Engine::MemberTable UI_Window_Missions::MakeMemberTable() {
  using P = UI_Window_Missions;
  // Each name is registered separately from its member pointer, so renaming a C++ member leaves
  // the registered name as it was. Run-time state such as the current tab and the spawned rows is
  // left out.
  return Engine::MemberTableBuilder<P>("UI_Window_Missions")
      .Base<KVRTWindow>()
      .Field("groupTutorial", &P::groupTutorial)
      .Field("groupMainMenu", &P::groupMainMenu)
      .Field("gridMissions", &P::gridMissions)
      .Field("simplePageSystem", &P::simplePageSystem)
      .Field("groupLoading", &P::groupLoading)
      .Field("groupTabs", &P::groupTabs)
      .Field("hiddenAchievementTab", &P::hiddenAchievementTab)
      .Field("groupTabMissionsUnselected", &P::groupTabMissionsUnselected)
      .Field("groupTabCollectionsUnselected", &P::groupTabCollectionsUnselected)
      .Field("groupTabHiddenAchievementUnselected", &P::groupTabHiddenAchievementUnselected)
      .Field("missionButtonTemplate", &P::missionButtonTemplate)
      .Field("collectionButtonTemplate", &P::collectionButtonTemplate)
      .Field("hiddenAchievementButtonTemplate", &P::hiddenAchievementButtonTemplate)
      .Field("categories", &P::categories)
      .Field("windowMissionDetails", &P::windowMissionDetails)
      .Field("windowCollectionDetails", &P::windowCollectionDetails)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Window_Missions);

// Copies the same fields that the member table registers, so a new registered field has to be
// added here too. Run-time state is deliberately not copied: a copied buttonsBound_ would keep the
// new window from binding its own buttons, and a copied listeningForCollections_ would make it
// believe it had registered a listener that belongs to the other window.
UI_Window_Missions::UI_Window_Missions(const UI_Window_Missions& other)
    : KVRTWindow(other),
      groupTutorial(other.groupTutorial),
      groupMainMenu(other.groupMainMenu),
      gridMissions(other.gridMissions),
      groupLoading(other.groupLoading),
      groupTabs(other.groupTabs),
      hiddenAchievementTab(other.hiddenAchievementTab),
      groupTabMissionsUnselected(other.groupTabMissionsUnselected),
      groupTabCollectionsUnselected(other.groupTabCollectionsUnselected),
      groupTabHiddenAchievementUnselected(other.groupTabHiddenAchievementUnselected),
      simplePageSystem(other.simplePageSystem),
      missionButtonTemplate(other.missionButtonTemplate),
      collectionButtonTemplate(other.collectionButtonTemplate),
      hiddenAchievementButtonTemplate(other.hiddenAchievementButtonTemplate),
      categories(other.categories),
      windowMissionDetails(other.windowMissionDetails),
      windowCollectionDetails(other.windowCollectionDetails) {}

UI_Window_Missions::~UI_Window_Missions() {
  // The listener is registered with a raw pointer to this window, so it must not outlive it when
  // the window goes before the collection reply arrives.
  if (listeningForCollections_)
    CoreMessageManager::RemoveListener<UI_Window_Missions, CollectionCompletionStatusMessage>(
        this, &UI_Window_Missions::OnCollectionStatus);
  // Cleared only while it still points here; if another window has opened since, that one stays
  // the current instance.
  if (_instance.get() == this) _instance = nullptr;
}

void UI_Window_Missions::OpenWindow(const std::string& startMissionDefId) {
  // Nothing opens while the local avatar is on a slide.
  if (Avatar_Local* avatar = Avatar_Local::instance(); avatar && avatar->CurrentSlide()) return;
  lastStartMission = startMissionDefId;
  if (UI_HUD* hud = UI_HUD::instance()) hud->Loading(true);
  GCR* gcr = GCR::instance();
  if (!gcr) return;
  // The callback runs once the window is ready, so it captures the mission id by value. The tab is
  // set up before the window opens.
  gcr->StartCoroutine(KVRTWindowManager::OpenBundledWindow(
      _windowId,
      [startMissionDefId](KVRTWindow* window) {
        if (UI_HUD* hud = UI_HUD::instance()) hud->Loading(false);
        auto* missions = dynamic_cast<UI_Window_Missions*>(window);
        if (!missions) return;
        missions->SetTab(Tabs::Missions, startMissionDefId);
        // A window whose start already ran while its bundle loaded would wait for a start that
        // never comes: it opens now, after its set-up.
        if (!missions->IsOpen() && !missions->IsOpening()) {
          missions->OpenOnStart = false;
          missions->Open(false);
        }
      },
      &KVRTWindowManager::FindWindowOf<UI_Window_Missions>));
}

void UI_Window_Missions::CloseWindow() { KVRTWindowManager::CloseWindow(_windowId, true, false); }

// Ties buttons to handlers by game object name, so renaming a button object in the window
// disconnects it. Several buttons with the same name all get the handler.
void UI_Window_Missions::BindButtons() {
  // Both OnOpen and SetTab call this, in whichever order they come; the flag keeps a tap from
  // running its handler twice. Without a game object the flag stays unset, so a later call can
  // still bind.
  if (buttonsBound_ || !gameObject()) return;
  buttonsBound_ = true;
  const Engine::Ref<UI_Window_Missions> self(this);
  const std::pair<const char*, void (UI_Window_Missions::*)()> bindings[] = {
      {"btn_Close", &UI_Window_Missions::BtnClicked_Close},
      {"btn_CloseTutorial", &UI_Window_Missions::BtnClicked_CloseTutorial},
      {"btn_TabMissions", &UI_Window_Missions::BtnClicked_Tab_Missions},
      {"btn_TabCollections", &UI_Window_Missions::BtnClicked_Tab_Collections},
      {"btn_TabHiddenAchievements", &UI_Window_Missions::BtnClicked_Tab_HiddenAchievements}};
  // The handler pointer is copied into each closure because the bindings array is gone once this
  // method returns.
  for (Engine::UIButton* button : gameObject()->GetComponentsInChildren<Engine::UIButton>(true))
    for (const auto& [name, handler] : bindings)
      if (button->gameObject()->name() == name)
        button->onClick.Add([self, handler = handler] {
          if (UI_Window_Missions* w = self.get()) (w->*handler)();
        });
}

void UI_Window_Missions::OnOpen() {
  BindButtons();
  KVRTWindow::OnOpen();
  _instance = this;
}

void UI_Window_Missions::OnClose() {
  KVRTWindow::OnClose();
  Dbg::Log("#Missions# Missions window closed");
  if (_instance.get() == this) _instance = nullptr;
}

void UI_Window_Missions::SetTab(Tabs tab, const std::string& missionDefId) {
  BindButtons();
  // A tap on the tab already shown stops here, so it neither rebuilds the rows nor sends another
  // request.
  if (tab == _currentTab) return;
  ShowMissionsPart(groupTabs, true);
  // The local save can turn the hidden achievements tab on by itself; otherwise both the missions
  // chart and the global setting must allow it. A saved false doesn't force the tab off: it just
  // falls through to the second test.
  bool showHidden = false;
  CoreLocalSaveManager& saves = CoreLocalSaveManager::instance();
  if (saves.HasKey(kMissionsHiddenAchievementsSave, true) && saves.GetBool(kMissionsHiddenAchievementsSave, true))
    showHidden = true;
  else if (MissionsChartData::EnabledHiddenAchievements() &&
           GlobalChartData::GetBoolWithDefID(kMissionsHiddenAchievementsGlobal, false))
    showHidden = true;
  if (showHidden) ShowMissionsPart(hiddenAchievementTab, true);
  // These parts are the unselected looks, so each shows when its tab is not the chosen one: for
  // Missions, the first is hidden and the other two are shown.
  ShowMissionsPart(groupTabMissionsUnselected, tab != Tabs::Missions);
  ShowMissionsPart(groupTabCollectionsUnselected, tab != Tabs::Collections);
  ShowMissionsPart(groupTabHiddenAchievementUnselected, tab != Tabs::HiddenAchievements);
  if (tab == Tabs::Collections) {
    if (windowMissionDetails && windowMissionDetails->IsOpen()) windowMissionDetails->Close(true, false);
    RemoteAnalyticsManager::LogEventWithUUID("collection_tab_opened");
    SetupCollectionsTab();
  } else if (tab == Tabs::Missions) {
    RemoteAnalyticsManager::LogEventWithUUID("mission_tab_opened");
    (void)missionDefId;  // the jump to a mission is prepared by nothing: the list opens as it is
    SetupMissionsTab();
  }
  // Stored last, so the comparison at the top sees the previous tab throughout the switch.
  _currentTab = tab;
}

// Opens a separate window and leaves the current tab and its rows untouched.
void UI_Window_Missions::BtnClicked_Tab_HiddenAchievements() { UI_Window_HiddenAchievements::OpenWindow(); }

void UI_Window_Missions::SetupMissionsTab() {
  if (gridMissions) SharedUtils::DestroyChildren(gridMissions->transform());
  Loading(true);
  const Engine::Ref<UI_Window_Missions> self(this);
  // The window can be destroyed during the wait, so the callback goes through a reference and
  // gives up if it is empty.
  OV::Waiters::WaitController::DoAfterFrames(kMissionsSetupFrames, [self] {
    UI_Window_Missions* w = self.get();
    if (!w) return;
    if (w->windowMissionDetails) w->windowMissionDetails->gameObject()->SetActive(false);
    w->SpawnMissionButtons();
    // The tutorial covers the menu until it has been marked as seen; the rows are spawned behind
    // it either way.
    w->ShowTutorial(!w->SeenTutorial());
  });
}

// Empties the pager, the grid and the row list together and leaves the loading group on; the spawn
// callbacks turn it off again.
void UI_Window_Missions::ClearRows() {
  if (simplePageSystem) simplePageSystem->Clear();
  if (gridMissions) SharedUtils::DestroyChildren(gridMissions->transform());
  _spawnedMissionButtons.clear();
  Loading(true);
}

void UI_Window_Missions::SpawnMissionButtons() {
  ClearRows();
  // Stays empty unless the remote test is active, and an empty id moves no row to the front.
  std::string firstMission;
  RemoteTestSetting setting;
  if (RemoteAnalyticsManager::GetRemoteConfigSetting(kMissionsFirstMissionSetting, setting) && setting.testActive)
    firstMission = setting.testData;
  const Engine::Ref<UI_Window_Missions> self(this);
  OV::Waiters::WaitController::DoAfterFrames(kMissionsRowFrames, [self, firstMission] {
    UI_Window_Missions* w = self.get();
    if (!w) return;
    w->Loading(false);
    std::string listed;
    for (const auto& mission : MissionsChartData::GetAvailableMissionList()) {
      // Rows are added in chart order and the matching one is then moved to the front: with A, B,
      // C and a first mission of C, the grid shows C, A, B, while the row list and the log keep A,
      // B, C.
      w->SpawnMissionButton(mission, !firstMission.empty() && mission->defID == firstMission);
      listed += " " + mission->defID;
    }
    Dbg::Log("#Missions# Missions listed:" + listed);
    if (w->simplePageSystem) w->simplePageSystem->Refresh(false, false);
  });
}

void UI_Window_Missions::SpawnMissionButton(const std::shared_ptr<MissionDef>& mission, bool putFirst) {
  UI_Btn_Mission* row = MakeMissionsRow(missionButtonTemplate, gridMissions.get());
  if (!row) return;
  row->gameObject()->SetName(mission->GetLocalizedName());
  if (putFirst) row->transform()->SetAsFirstSibling();
  const Engine::Ref<UI_Window_Missions> self(this);
  row->Setup(mission, this, [self](UI_Btn_Mission* tapped) {
    if (UI_Window_Missions* w = self.get()) w->OnMissionSelected(tapped);
  });
  _spawnedMissionButtons.emplace_back(row);
}

void UI_Window_Missions::SetupCollectionsTab() {
  Loading(true);
  // The listener is added before the request goes out so the reply can't be missed. The flag
  // prevents a second registration when the tab is chosen again while a reply is pending; the
  // request itself is sent each time.
  if (!listeningForCollections_) {
    listeningForCollections_ = true;
    CoreMessageManager::AddListener<UI_Window_Missions, CollectionCompletionStatusMessage>(
        this, &UI_Window_Missions::OnCollectionStatus);
  }
  MissionXtHandler::RequestCollectionCompletionStatus();
}

void UI_Window_Missions::OnCollectionStatus(CollectionCompletionStatusMessage& reply) {
  // Must be stored before spawning, since the rows look up their claimed state in it.
  _completedCollections = reply.CompletedCollections;
  SpawnCollectionButtons();
  listeningForCollections_ = false;
  // One reply is enough, so the handler unregisters itself while it is being called; the next
  // visit to the tab registers again.
  CoreMessageManager::RemoveListener<UI_Window_Missions, CollectionCompletionStatusMessage>(
      this, &UI_Window_Missions::OnCollectionStatus);
}

void UI_Window_Missions::SpawnCollectionButtons() {
  ClearRows();
  const Engine::Ref<UI_Window_Missions> self(this);
  OV::Waiters::WaitController::DoAfterFrames(kCollectionsRowFrames, [self] {
    UI_Window_Missions* w = self.get();
    if (!w) return;
    for (const auto& collection : CollectionsChartData::GetAvailableCollections()) {
      // Without a grid or a template no later row could be made either, so the loop ends, but the
      // pager refresh and the end of loading below still run.
      if (!w->gridMissions) break;
      UI_Btn_Mission* row = MakeMissionsRow(w->collectionButtonTemplate, w->gridMissions.get());
      if (!row) break;
      row->Setup(
          collection, w,
          [self](UI_Btn_Mission* tapped) {
            if (UI_Window_Missions* open = self.get()) open->OnCollectionSelected(tapped);
          },
          w->CollectionClaimed(collection->defID));
      w->_spawnedMissionButtons.emplace_back(row);
    }
    if (w->simplePageSystem) w->simplePageSystem->Refresh(false, false);
    w->Loading(false);
  });
}

void UI_Window_Missions::OnMissionSelected(UI_Btn_Mission* row) {
  if (!windowMissionDetails || !row) return;
  windowMissionDetails->Open(false);
  windowMissionDetails->Setup(row, row->missionDef());
}

// Hides the tabs and the pager behind the collection's details; OnMissionCollectionDetailsClose
// brings them back, so it has to be called when those details close.
void UI_Window_Missions::OnCollectionSelected(UI_Btn_Mission* row) {
  if (!windowCollectionDetails || !row || !row->collectionsDef()) return;
  windowCollectionDetails->Open(false);
  windowCollectionDetails->Setup(row->collectionsDef(), CollectionClaimed(row->collectionsDef()->defID));
  ShowMissionsPart(groupTabs, false);
  if (simplePageSystem) simplePageSystem->gameObject()->SetActive(false);
}

void UI_Window_Missions::OnMissionCollectionDetailsClose() {
  ShowMissionsPart(groupTabs, true);
  if (simplePageSystem) simplePageSystem->gameObject()->SetActive(true);
}

void UI_Window_Missions::RefreshActiveMission() {
  for (const auto& row : _spawnedMissionButtons) {
    // SetupMissionsTab destroys the grid's children frames before ClearRows empties this list, so
    // an entry may no longer have a row.
    if (!row) continue;
    row->RefreshActive();
    row->SetProgress();
  }
}

// Before the first reply there is no set to look in, and every collection counts as unclaimed.
bool UI_Window_Missions::CollectionClaimed(const std::string& collectionDefId) const {
  return _completedCollections && _completedCollections->contains(collectionDefId);
}

// Returns the first match, or null when there is none. The pointer refers into the categories
// vector, so it must not be kept across changes to that vector.
const UI_Window_Missions::Category* UI_Window_Missions::GetCategory(const std::string& localizationDefId) const {
  for (const Category& category : categories)
    if (category.localizationDefID == localizationDefId) return &category;
  return nullptr;
}

void UI_Window_Missions::BtnClicked_Close() {
  // Leaving the missions tab without an active mission asks for confirmation first; any answer but
  // yes keeps the window open. From other tabs, or with a mission active, it closes at once.
  if (_currentTab == Tabs::Missions && !UserInfo::Me::ActiveMissionDef()) {
    const Engine::Ref<UI_Window_Missions> self(this);
    KVRTWindowManager::QueuePopupYesNo(
        LocalizationChartData::Get("78313"), LocalizationChartData::Get("2696"),
        [self](const std::string& pressed) {
          if (pressed != "btn_yes") return;
          if (UI_Window_Missions* w = self.get()) w->Close(true, false);
        },
        LocalizationChartData::Get("26672"), LocalizationChartData::Get("2561"));
    return;
  }
  if (gridMissions) SharedUtils::DestroyChildren(gridMissions->transform());
  if (windowCollectionDetails && windowCollectionDetails->IsOpen()) windowCollectionDetails->Close(true, false);
  Close(true, false);
}

void UI_Window_Missions::BtnClicked_CloseTutorial() {
  ShowTutorial(false);
  SetSeenTutorial(true);
}

// The tutorial and the main menu are never shown together: one call switches both.
void UI_Window_Missions::ShowTutorial(bool on) {
  ShowMissionsPart(groupTutorial, on);
  ShowMissionsPart(groupMainMenu, !on);
}

void UI_Window_Missions::Loading(bool on) { ShowMissionsPart(groupLoading, on); }

bool UI_Window_Missions::SeenTutorial() const { return UserInfo::Me::GetUserVar(kMissionsSeenTutorialVar) == 1; }

void UI_Window_Missions::SetSeenTutorial(bool seen) {
  UserInfo::Me::SetUserVar(kMissionsSeenTutorialVar, seen ? 1 : 0, false, false);
}
