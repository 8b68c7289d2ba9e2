/*
 * Shows one mission at a time: its task rows, its requirements, and the means to start, stop or
 * claim it. `Setup` fills everything from the mission definition and runs again in place when a
 * required mission is pressed. Starting, stopping and claiming send a request and put up the
 * loading part; the screen changes when the reply message arrives, through `CheckMissionProgress`.
 * Replies are listened for from `OnOpen` to `OnClose`. Task rows report taps through a callback,
 * and deferred work holds references that it tests before use.
 */
#include "ui/journey/UI_Window_MissionDetails.h"

#include <utility>

#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/WaitController.h"
#include "data/catalogue/PrizeDefs.h"
#include "data/charts/AnalyticsChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/PrizeChartData.h"
#include "data/defs/BaseDef.h"
#include "data/features/MissionDefs.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "engine/WidgetKitLayout.h"
#include "model/UserInfoMe.h"
#include "net/analytics/AnalyticsManager.h"
#include "net/analytics/RemoteAnalyticsManager.h"
#include "net/replies/achievement/AchievementMessages.h"
#include "net/requests/MissionXtHandler.h"
#include "ui/framework/FrameworkWindows.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/TweenAnimator.h"
#include "ui/inventory/UI_Window_PrizeList.h"
#include "ui/journey/UI_Btn_Mission.h"
#include "ui/journey/UI_Window_Collection.h"
#include "ui/journey/UI_Window_MissionTaskDetails.h"
#include "ui/journey/UI_Window_Missions.h"
#include "ui/framework/WidgetTweens.h"
#include "util/SharedUtils.h"

namespace {

constexpr const char* kDetailsClaimAnalytics = "80851";
// These two ids belong together: a tap on a task of this mission opens the collection window for
// the id below instead of the task details.
constexpr const char* kDetailsCollectionMission = "80830";
constexpr const char* kDetailsCollectionPet = "80392";
constexpr const char* kDetailsNoPrizeText = "Prizes for this Mission have not been set up";
constexpr float kDetailsNoticeSeconds = 4;

// Template parts are optional here: an unset one is skipped, so callers need no test of their own.
void ShowDetailsPart(const Engine::Ref<Engine::GameObject>& part, bool on) {
  if (part) part->SetActive(on);
}

// Position and scale are reset after the parenting, so nothing the template carried offsets the
// copy. It is switched on explicitly, which lets the template itself stay inactive.
Engine::GameObject* MakeDetailsChild(const Engine::GameObject& rowTemplate, Engine::Transform* parent) {
  Engine::GameObject* copy = Engine::GameObject::Instantiate(rowTemplate);
  copy->SetActive(true);
  copy->transform()->SetParent(parent, false);
  copy->transform()->SetLocalPosition(Engine::Vector3(0, 0, 0));
  copy->transform()->SetLocalScale(Engine::Vector3(1, 1, 1));
  return copy;
}

}  // namespace

// --- task rows ---

Engine::MemberTable UI_Btn_Mission_Task::MakeMemberTable() {
  using P = UI_Btn_Mission_Task;
  // Lists only what the template supplies; the mission, the task and the callback arrive through
  // `Setup`.
  return Engine::MemberTableBuilder<P>("UI_Btn_Mission_Task")
      .Field("labelTitle", &P::labelTitle)
      .Field("groupIsCompleted", &P::groupIsCompleted)
      .Field("groupIsNotCompleted", &P::groupIsNotCompleted)
      .Field("groupDim", &P::groupDim)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Btn_Mission_Task);

// Adds a press handler on each call, so it is meant to run once per row. `BuildTasks` makes new
// copies rather than setting up old rows again.
void UI_Btn_Mission_Task::Setup(std::shared_ptr<MissionDef> mission, std::shared_ptr<MissionTaskDef> task,
                                ClickAction onClicked) {
  _missionDef = std::move(mission);
  _missionTaskDef = std::move(task);
  _onClickedAction = std::move(onClicked);
  if (auto* button = gameObject()->GetComponent<Engine::UIButton>()) {
    const Engine::Ref<UI_Btn_Mission_Task> self(this);
    button->onClick.Add([self] {
      if (UI_Btn_Mission_Task* row = self.get()) row->OnClick();
    });
  }
  if (!_missionDef || !_missionTaskDef) return;
  const std::string& titleId = _missionTaskDef->titleLocDefID;
  std::string text = LocalizationChartData::Get(titleId);
  const int32_t target = _missionTaskDef->targetValue;
  // The count is formatted on its own before it is joined on, because in the whole text {0} stands
  // for the target. With target 5 and progress 2, "Find {0} shells" first becomes "Find {0} shells
  // (2/5)", then "Find 5 shells (2/5)". A target of 1 or less gets no count.
  if (target > 1) {
    const int32_t progress = UserInfo::Me::GetMissionTaskProgress(_missionDef->defID, _missionTaskDef->defID);
    text += LocalizationChartData::FormatStoredText(titleId, " ({0}/{1})", {progress, target});
  }
  // A title that breaks the format keeps the text of the first pass (the error is logged).
  text = LocalizationChartData::FormatStoredText(titleId, text, {target});
  if (labelTitle) labelTitle->text = text;
  Refresh();
}

// Reads completion and dimming afresh from the mission definition, so progress can be shown
// without rebuilding the row.
void UI_Btn_Mission_Task::Refresh() {
  if (!_missionDef || !_missionTaskDef) return;
  SetCompleted(_missionDef->IsTaskComplete(_missionTaskDef->defID));
  SetDim(_missionDef->IsLocked() ? true : !_missionDef->IsActiveMission());
}

void UI_Btn_Mission_Task::SetCompleted(bool completed) {
  ShowDetailsPart(groupIsCompleted, completed);
  ShowDetailsPart(groupIsNotCompleted, !completed);
  // Kept for `OnClick`, which refuses completed tasks by this flag; the refusal is therefore as
  // recent as the last refresh.
  _completed = completed;
}

// The dim part serves two purposes: `Refresh` uses it for tasks that can't be worked on, and the
// window's `HighlightTaskButton` for rows beside the selected one. The last caller decides what
// shows.
void UI_Btn_Mission_Task::SetDim(bool dim) { ShowDetailsPart(groupDim, dim); }

// There is no separate flag: the state is read back from the part, so a row without one never
// counts as dim.
bool UI_Btn_Mission_Task::isDim() const { return groupDim && groupDim->activeSelf(); }

// Only an uncompleted task of the active mission passes a tap on to the window. Whether the
// mission is active is asked at the press, not remembered from the set-up.
void UI_Btn_Mission_Task::OnClick() {
  if (_completed || !_missionDef || !_missionDef->IsActiveMission()) return;
  if (_onClickedAction) _onClickedAction(this);
}

// --- the window ---

Engine::MemberTable UI_Window_MissionDetails::MakeMemberTable() {
  using P = UI_Window_MissionDetails;
  // Run-time state, such as the header copy, the spawned rows and the listening flag, is left out;
  // only references set in the template are listed.
  return Engine::MemberTableBuilder<P>("UI_Window_MissionDetails")
      .Base<KVRTWindow>()
      .Field("labelTitle", &P::labelTitle)
      .Field("tableMissionTasks", &P::tableMissionTasks)
      .Field("scroll", &P::scroll)
      .Field("taskButtonTemplate", &P::taskButtonTemplate)
      .Field("groupIsActiveMission", &P::groupIsActiveMission)
      .Field("groupIsNotActiveMission", &P::groupIsNotActiveMission)
      .Field("groupMissionComplete", &P::groupMissionComplete)
      .Field("buttonClaimReward", &P::buttonClaimReward)
      .Field("windowTaskDetails", &P::windowTaskDetails)
      .Field("missionPosition", &P::missionPosition)
      .Field("widgetFade", &P::widgetFade)
      .Field("groupRequiredMissions", &P::groupRequiredMissions)
      .Field("gridRequiredMissions", &P::gridRequiredMissions)
      .Field("requiredMissionButtonTemplate", &P::requiredMissionButtonTemplate)
      .Field("labelRequiredMissions", &P::labelRequiredMissions)
      .Field("groupRequiredMissionPrompt", &P::groupRequiredMissionPrompt)
      .Field("groupRequiredLevel", &P::groupRequiredLevel)
      .Field("labelRequiredLevel", &P::labelRequiredLevel)
      .Field("groupLevelRequirementAchieved", &P::groupLevelRequirementAchieved)
      .Field("groupOnIfMissionLocked", &P::groupOnIfMissionLocked)
      .Field("groupLoading", &P::groupLoading)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Window_MissionDetails);

// Copies the template references and leaves run-time state at its defaults. If `buttonsBound_`
// were carried over, a copy of a bound window would never attach handlers to its own buttons; a
// copied `listening_` would keep it from registering for replies.
UI_Window_MissionDetails::UI_Window_MissionDetails(const UI_Window_MissionDetails& other)
    : KVRTWindow(other),
      labelTitle(other.labelTitle),
      labelRequiredMissions(other.labelRequiredMissions),
      labelRequiredLevel(other.labelRequiredLevel),
      tableMissionTasks(other.tableMissionTasks),
      scroll(other.scroll),
      groupIsActiveMission(other.groupIsActiveMission),
      groupIsNotActiveMission(other.groupIsNotActiveMission),
      groupMissionComplete(other.groupMissionComplete),
      groupRequiredMissions(other.groupRequiredMissions),
      gridRequiredMissions(other.gridRequiredMissions),
      requiredMissionButtonTemplate(other.requiredMissionButtonTemplate),
      groupRequiredMissionPrompt(other.groupRequiredMissionPrompt),
      groupRequiredLevel(other.groupRequiredLevel),
      groupLevelRequirementAchieved(other.groupLevelRequirementAchieved),
      groupLoading(other.groupLoading),
      taskButtonTemplate(other.taskButtonTemplate),
      buttonClaimReward(other.buttonClaimReward),
      windowTaskDetails(other.windowTaskDetails),
      missionPosition(other.missionPosition),
      widgetFade(other.widgetFade),
      groupOnIfMissionLocked(other.groupOnIfMissionLocked) {}

// `OnClose` normally removes the listeners. This covers a window destroyed while still open,
// because the message manager was given the raw `this`.
UI_Window_MissionDetails::~UI_Window_MissionDetails() {
  if (!listening_) return;
  CoreMessageManager::RemoveListener<UI_Window_MissionDetails, MissionActiveateMessage>(
      this, &UI_Window_MissionDetails::OnMissionActive);
  CoreMessageManager::RemoveListener<UI_Window_MissionDetails, MissionClaimRewardMessage>(
      this, &UI_Window_MissionDetails::OnMissionClaimReward);
}

void UI_Window_MissionDetails::CloseWindow() { KVRTWindowManager::CloseWindow(_windowId, true, false); }

// Called from both `Setup` and `OnOpen`, so the order of the two doesn't matter; the flag keeps a
// press from running its handler twice. It is set only once a game object exists, so a call that
// comes too early can be repeated.
void UI_Window_MissionDetails::BindButtons() {
  if (buttonsBound_ || !gameObject()) return;
  buttonsBound_ = true;
  const Engine::Ref<UI_Window_MissionDetails> self(this);
  // Handlers are found by object name, so a button renamed in the template loses its action, and a
  // new button needs an entry here.
  const std::pair<const char*, void (UI_Window_MissionDetails::*)()> bindings[] = {
      {"btn_StartMission", &UI_Window_MissionDetails::BtnClicked_StartMission},
      {"btn_StopMission", &UI_Window_MissionDetails::BtnClicked_StopMission},
      {"btn_ViewPrize", &UI_Window_MissionDetails::BtnClicked_ViewMissionPrize},
      {"btn_ClaimPrize", &UI_Window_MissionDetails::BtnClicked_ClaimMissionPrize},
      {"btn_Back", &UI_Window_MissionDetails::BtnClicked_Back},
      {"btn_RequiredLevel", &UI_Window_MissionDetails::BtnClicked_RequiredPlayerLevel},
      {"btn_CloseRequiredMissions", &UI_Window_MissionDetails::BtnClicked_CloseRequiredMissionsPrompt}};
  // Every button with a matching name gets the handler. The member pointer is copied into the
  // lambda because `bindings` is a local array, gone by the time of a press.
  for (Engine::UIButton* button : gameObject()->GetComponentsInChildren<Engine::UIButton>(true))
    for (const auto& [name, handler] : bindings)
      if (button->gameObject()->name() == name)
        button->onClick.Add([self, handler = handler] {
          if (UI_Window_MissionDetails* w = self.get()) (w->*handler)();
        });
}

// `row` is the list button the window opens from, and starts the opening flight. Null means the
// mission changes in place: the existing header copy is set up again and nothing flies.
void UI_Window_MissionDetails::Setup(UI_Btn_Mission* row, std::shared_ptr<MissionDef> mission) {
  BindButtons();
  // Taken only until the first set-up has finished. Later the grid may be sitting under the
  // required missions prompt, and remembering that parent would lose its proper place.
  if (!_setup && gridRequiredMissions) _cachedRequiredMissionsParent = gridRequiredMissions->transform()->parent();
  _missionDef = std::move(mission);
  if (!_missionDef) return;
  if (_cachedDuplicatedButton && !row)
    _cachedDuplicatedButton->Setup(_missionDef, UI_Window_Missions::instance(), nullptr);
  // The task details may still show a row of the previous mission, so they are closed before
  // `BuildTasks` destroys the rows.
  if (windowTaskDetails) {
    if (windowTaskDetails->IsOpen()) windowTaskDetails->Close(true, false);
    windowTaskDetails->gameObject()->SetActive(false);
  }
  ShowDetailsPart(groupRequiredMissions, !_missionDef->GetRequiredMissionsList().empty());
  if (row) OpeningSequence(row);
  if (labelTitle) labelTitle->text = _missionDef->GetLocalizedName();
  BuildTasks();
  SetupMissionRequirements();
  CheckMissionProgress();
  const Engine::Ref<UI_Window_MissionDetails> self(this);
  // The new rows are laid out one frame later, with the scroll put back to its start first. The
  // window may be gone by then, hence the test of the reference.
  OV::Waiters::WaitController::DoAfterFrames(1, [self] {
    UI_Window_MissionDetails* w = self.get();
    if (!w || !w->tableMissionTasks) return;
    if (w->scroll) w->scroll->ResetPosition();
    w->tableMissionTasks->Reposition();
  });
  Dbg::Log("#Missions# Details of " + _missionDef->defID + ": " + std::to_string(_spawnedTasks.size()) + " tasks");
  RemoteAnalyticsManager::LogEventWithUUID("mission_details_opened", false,
                                           {{"mission_def_id", _missionDef->defID}});
  _setup = true;
}

// Flies a copy of the pressed list row to the header position while the rest of the window fades
// in. The original row stays in the list untouched.
void UI_Window_MissionDetails::OpeningSequence(UI_Btn_Mission* row) {
  // The header position is needed only for its coordinates; its object is hidden so that it
  // doesn't show beneath the arriving copy.
  if (missionPosition) missionPosition->gameObject()->SetActive(false);
  if (widgetFade) widgetFade->SetAlpha(0);
  _cachedIncomingButton = row;
  // Opening from another row without a close in between would otherwise leave two headers on the
  // window.
  if (_cachedDuplicatedButton) Engine::Object::Destroy(_cachedDuplicatedButton->gameObject());
  Engine::GameObject* copy = Engine::GameObject::Instantiate(*row->gameObject());
  copy->transform()->SetParent(transform(), true);
  copy->transform()->SetLocalScale(Engine::Vector3(1, 1, 1));
  // Set after the parenting and scaling, so the flight starts exactly where the pressed row is.
  copy->transform()->SetPosition(row->transform()->position());
  _cachedDuplicatedButton = copy->GetComponent<UI_Btn_Mission>();
  if (_cachedDuplicatedButton) _cachedDuplicatedButton->Setup(_missionDef, UI_Window_Missions::instance(), nullptr);
  if (missionPosition)
    WidgetTweens::Move(copy->transform(), missionPosition->position(), 0.5f, Engine::Ease::Unset);
  if (widgetFade) {
    // The fade waits 0.25 s and takes 0.5 s, so it ends at 0.75 s, a quarter of a second after the
    // 0.5 s flight.
    if (Engine::TweenPtr fade = TweenShortcutsAddon::DOFade(widgetFade.get(), 1, 0.5f)) fade->SetDelay(0.25f);
  }
}

// Fills the lock, level and required mission parts. Each is written for both outcomes, because the
// same objects serve the next mission when `Setup` runs in place.
void UI_Window_MissionDetails::SetupMissionRequirements() {
  const bool locked = _missionDef->IsLocked();
  for (const auto& part : groupOnIfMissionLocked) ShowDetailsPart(part, locked);
  ShowDetailsPart(groupRequiredLevel, _missionDef->requiredLevel > 0);
  ShowDetailsPart(groupLevelRequirementAchieved, _missionDef->HasAchievedLevelRequirement());
  if (labelRequiredLevel) labelRequiredLevel->text = SharedUtils::FormatNumber(_missionDef->requiredLevel);
  // Cleared before the early return below, so a mission without requirements doesn't keep the
  // buttons of the one shown before.
  if (gridRequiredMissions) SharedUtils::DestroyChildren(gridRequiredMissions->transform());
  const auto required = _missionDef->GetRequiredMissionsList();
  if (required.empty()) return;
  // Exactly one required mission has its own text; two or more share the other. An empty list has
  // already returned.
  if (labelRequiredMissions) labelRequiredMissions->text = LocalizationChartData::Get(required.size() == 1 ? "78364" : "78363");
  if (!requiredMissionButtonTemplate || !gridRequiredMissions) return;
  const Engine::Ref<UI_Window_MissionDetails> self(this);
  for (const auto& mission : required) {
    Engine::GameObject* button = MakeDetailsChild(*requiredMissionButtonTemplate, gridRequiredMissions->transform());
    if (auto* label = button->GetComponentInChildren<Engine::UILabel>(true))
      label->text = LocalizationChartData::Get(mission->titleLocDefID);
    // The completion mark is found by its object name, so the button template must keep a child
    // called "Done".
    for (Engine::Transform* child : button->GetComponentsInChildren<Engine::Transform>(true))
      if (child->gameObject()->name() == "Done") child->gameObject()->SetActive(mission->IsCompleted());
    if (auto* press = button->GetComponent<Engine::UIButton>())
      press->onClick.Add([self, mission] {
        // The prompt is closed first, which moves the grid back to its own parent before `Setup`
        // empties and refills it for the chosen mission.
        UI_Window_MissionDetails* w = self.get();
        if (!w) return;
        w->ToggleRequiredMissionPrompt(false);
        w->Setup(nullptr, mission);
      });
  }
}

void UI_Window_MissionDetails::BuildTasks() {
  // The row objects and the list of them are dropped together, since the highlight and the
  // progress refresh both walk `_spawnedTasks`.
  if (tableMissionTasks) SharedUtils::DestroyChildren(tableMissionTasks->transform());
  _spawnedTasks.clear();
  const Engine::Ref<UI_Window_MissionDetails> self(this);
  if (taskButtonTemplate && tableMissionTasks) {
    for (const auto& task : _missionDef->GetMissionTasks()) {
      Engine::GameObject* copy = MakeDetailsChild(*taskButtonTemplate->gameObject(), tableMissionTasks->transform());
      auto* row = copy->GetComponent<UI_Btn_Mission_Task>();
      if (!row) continue;
      row->Setup(_missionDef, task, [self](UI_Btn_Mission_Task* tapped) {
        if (UI_Window_MissionDetails* w = self.get()) w->OnTaskSelected(tapped);
      });
      _spawnedTasks.emplace_back(row);
    }
  }
  // Written for locked and unlocked alike, because the scroll is reused when the window changes
  // mission in place.
  if (scroll)
    if (auto* center = scroll->gameObject()->GetComponentInChildren<Engine::UICenterOnChild>(true))
      center->SetEnabled(!_missionDef->IsLocked());
}

// Chooses one of three groups: completed, active or not active. Completion is tested first, so a
// finished mission shows the claim group even if it is still the active one. The claim button
// works only until the reward is claimed.
void UI_Window_MissionDetails::CheckMissionProgress() {
  if (!_missionDef) return;
  if (_missionDef->IsCompleted()) {
    if (buttonClaimReward) buttonClaimReward->isEnabled = !_missionDef->HasClaimedMissionReward();
    ShowDetailsPart(groupIsActiveMission, false);
    ShowDetailsPart(groupIsNotActiveMission, false);
    ShowDetailsPart(groupMissionComplete, true);
  } else {
    ShowDetailsPart(groupMissionComplete, false);
    // There may be no active mission at all, so the pointer is tested before the ids are compared.
    const auto active = UserInfo::Me::ActiveMissionDef();
    SetActiveMission(active && active->defID == _missionDef->defID);
  }
  CheckTasksProgress();
}

// Only redraws, despite its name: the header copy, the missions window and the two groups.
// Activation itself is asked for by `SendActivation`.
void UI_Window_MissionDetails::SetActiveMission(bool active) {
  if (_cachedDuplicatedButton) _cachedDuplicatedButton->RefreshActive();
  if (UI_Window_Missions* missions = UI_Window_Missions::instance()) missions->RefreshActiveMission();
  ShowDetailsPart(groupIsActiveMission, active);
  ShowDetailsPart(groupIsNotActiveMission, !active);
}

void UI_Window_MissionDetails::CheckTasksProgress() {
  const Engine::Ref<UI_Window_MissionDetails> self(this);
  // The rows are read from the window when the frame has passed, so if they were rebuilt
  // meanwhile, the new ones are refreshed.
  OV::Waiters::WaitController::DoAfterFrames(1, [self] {
    UI_Window_MissionDetails* w = self.get();
    if (!w) return;
    for (const auto& row : w->_spawnedTasks)
      if (row) row->Refresh();
  });
}

void UI_Window_MissionDetails::OnTaskSelected(UI_Btn_Mission_Task* row) {
  if (!_missionDef || !row) return;
  // The level is checked before the required missions, in the same order as
  // `BtnClicked_StartMission`, so a player who lacks both is told about the level first.
  if (_missionDef->IsLocked()) {
    if (!_missionDef->HasAchievedLevelRequirement()) {
      ShowLevelRequirementPopup();
      return;
    }
    if (!_missionDef->HasCompletedRequiredMissions()) {
      ToggleRequiredMissionPrompt(true);
      return;
    }
  }
  if (_missionDef->defID == kDetailsCollectionMission) {
    UI_Window_Collection::OpenWindow(kDetailsCollectionPet, _missionDef);
    return;
  }
  // A second tap on the row whose details are open closes them, so the row works as a toggle.
  // Another row falls through and takes the panel over.
  if (windowTaskDetails && windowTaskDetails->IsOpen() && _currentHighlightedTask.get() == row) {
    windowTaskDetails->Close(true, false);
    return;
  }
  if (!windowTaskDetails) return;
  // `Setup` switched this object off, so it has to be activated before it is opened.
  windowTaskDetails->gameObject()->SetActive(true);
  windowTaskDetails->Open(false);
  const Engine::Ref<UI_Window_MissionDetails> self(this);
  // The callback lets the details panel clear the highlight without knowing about the other rows.
  windowTaskDetails->Setup(row, [self] {
    if (UI_Window_MissionDetails* w = self.get()) w->HighlightTaskButton(nullptr);
  });
  HighlightTaskButton(row);
}

// Dims every row but the selected one: with three rows and the second tapped, the first and third
// go dim. Null clears the highlight; without the null test it would dim them all, as no row equals
// null.
void UI_Window_MissionDetails::HighlightTaskButton(UI_Btn_Mission_Task* row) {
  for (const auto& task : _spawnedTasks)
    if (task) task->SetDim(row != nullptr && task.get() != row);
  _currentHighlightedTask = row;
}

// Shared by starting, switching and stopping. The loading part stays up until `OnMissionActive`
// takes it down, whether the request was granted or refused.
void UI_Window_MissionDetails::SendActivation(const std::string& missionDefId) {
  Loading(true);
  Dbg::Log("#Missions# Activation of " + missionDefId + " asked");
  MissionXtHandler::RequestMissionActivate(missionDefId);
}

// The checks run from hard to soft: an unmet level or required mission stops the start, another
// running mission only asks for confirmation, and otherwise the request goes out at once. Pressing
// start on the mission already active does nothing.
void UI_Window_MissionDetails::BtnClicked_StartMission() {
  if (!_missionDef || UserInfo::Me::ActiveMissionDefId == _missionDef->defID) return;
  if (!_missionDef->HasAchievedLevelRequirement()) {
    ShowLevelRequirementPopup();
  } else if (!_missionDef->HasCompletedRequiredMissions()) {
    ToggleRequiredMissionPrompt(true);
  } else if (UserInfo::Me::ActiveMissionDef()) {
    ShowActiveMissionPopup(_missionDef->defID);
  } else {
    RemoteAnalyticsManager::LogEventWithUUID("mission_start", false, {{"mission_def_id", _missionDef->defID}});
    SendActivation(_missionDef->defID);
  }
}

void UI_Window_MissionDetails::ShowActiveMissionPopup(const std::string& missionDefId) {
  const auto active = UserInfo::Me::ActiveMissionDef();
  if (!_missionDef || !active) return;
  const std::string message = LocalizationChartData::Format("78710", {active->GetLocalizedName(), _missionDef->GetLocalizedName()});
  const Engine::Ref<UI_Window_MissionDetails> self(this);
  // The old id is copied now because the answer comes later, when the active mission may have
  // changed. The new id is passed along for the same reason: the window may show another mission
  // by then.
  const std::string oldId = active->defID;
  KVRTWindowManager::QueuePopupYesNo(message, "", [self, missionDefId, oldId](const std::string& pressed) {
    UI_Window_MissionDetails* w = self.get();
    if (pressed != "btn_yes" || !w) return;
    // A switch is logged as a start and a stop, each naming the other mission, but only one
    // activation request is sent; there is no separate stop request.
    RemoteAnalyticsManager::LogEventWithUUID("mission_start", false,
                                             {{"mission_def_id", missionDefId}, {"mission_old", oldId}});
    RemoteAnalyticsManager::LogEventWithUUID("mission_stop", false,
                                             {{"mission_def_id", oldId}, {"mission_new", missionDefId}});
    w->SendActivation(missionDefId);
  });
}

void UI_Window_MissionDetails::ShowLevelRequirementPopup() {
  if (!_missionDef) return;
  KVRTWindowManager::QueuePopupOK(LocalizationChartData::Format("78366", {_missionDef->requiredLevel}), "");
}

void UI_Window_MissionDetails::BtnClicked_StopMission() {
  if (!_missionDef || UserInfo::Me::HasClaimedReward(_missionDef->defID)) return;
  RemoteAnalyticsManager::LogEventWithUUID(
      "mission_stop", false, {{"mission_def_id", _missionDef->defID}, {"mission_stop_reason", "stopped_by_player"}});
  // Stopping uses the activation request too, with "-1" in place of a mission id.
  SendActivation("-1");
}

// Handles the replies to both start and stop. Loading is taken down before the result is looked
// at, so a refusal doesn't leave the window covered.
void UI_Window_MissionDetails::OnMissionActive(MissionActiveateMessage& reply) {
  Loading(false);
  Dbg::Log("#Missions# Active mission now " + reply.ActiveMissionDefId + (reply.Success ? "" : " (refused)"));
  if (!reply.Success || !_missionDef) return;
  // A valid id other than "0" means a mission is now running. A reply with "0" goes on to the stop
  // notice below.
  if (reply.ActiveMissionDefId != "0" && BaseDef::isValidDefID(reply.ActiveMissionDefId)) {
    CheckMissionProgress();
    UI_Window_Notification::OpenWindow(LocalizationChartData::Format("78712", {_missionDef->GetLocalizedName()}),
                                       _missionDef->iconDefID, kDetailsNoticeSeconds, "", nullptr);
    UI_Popup_Particles::Open(UI_Popup_Particles::Style::Stars, nullptr);
    return;
  }
  ShowStopMissionConfirmation();
  CheckMissionProgress();
  // `CheckMissionProgress` reaches the missions window only through `SetActiveMission`, which it
  // skips for a completed mission; this call refreshes the list in that case as well.
  if (UI_Window_Missions* missions = UI_Window_Missions::instance()) missions->RefreshActiveMission();
}

void UI_Window_MissionDetails::ShowStopMissionConfirmation() {
  if (!_missionDef) return;
  UI_Window_Notification::OpenWindow(LocalizationChartData::Format("78711", {_missionDef->GetLocalizedName()}), "",
                                     kDetailsNoticeSeconds, "", nullptr);
}

void UI_Window_MissionDetails::BtnClicked_ViewMissionPrize() {
  if (!_missionDef) return;
  const auto prize = PrizeChartData::GetDefWithDefID(_missionDef->prizeRef, false);
  // A prize reference that finds no definition gives a notice instead of opening a prize list.
  if (!prize) {
    KVRTWindowManager::QueuePopupOK(kDetailsNoPrizeText, "");
    return;
  }
  RemoteAnalyticsManager::LogEventWithUUID("mission_details_reward_viewed", false,
                                           {{"mission_def_id", _missionDef->defID}});
  UI_Window_PrizeList::OpenWindow(PrizeChartData::GetPrizeList(prize.get(), false), "", true);
}

// Nothing is marked as claimed here; the button and the progress change only when
// `OnMissionClaimReward` gets a reply that says so.
void UI_Window_MissionDetails::BtnClicked_ClaimMissionPrize() {
  if (!_missionDef) return;
  Loading(true);
  RemoteAnalyticsManager::LogEventWithUUID("mission_details_reward_claimed", false,
                                           {{"mission_task_def_id", _missionDef->defID}});
  MissionXtHandler::RequestMissionClaimReward(_missionDef->defID);
}

void UI_Window_MissionDetails::OnMissionClaimReward(MissionClaimRewardMessage& reply) {
  Loading(false);
  if (!reply.Claimed || !_missionDef) return;
  if (AnalyticsManager* analytics = AnalyticsManager::instance()) {
    const auto event =
        AnalyticsChartData::HasInstance() ? AnalyticsChartData::GetDefWithDefID(kDetailsClaimAnalytics, false) : nullptr;
    analytics->KVEvent(event.get(), _missionDef->defName, "/completed/");
  }
  // Switched off at once; for a completed mission `CheckMissionProgress` then sets it again from
  // the stored claim state.
  if (buttonClaimReward) buttonClaimReward->isEnabled = false;
  if (_cachedDuplicatedButton) _cachedDuplicatedButton->SetProgress();
  CheckMissionProgress();
}

void UI_Window_MissionDetails::OnOpen() {
  BindButtons();
  KVRTWindow::OnOpen();
  // The menu of the missions window is hidden while the details are open, and `OnClose` brings it
  // back; the two must stay paired.
  if (UI_Window_Missions* missions = UI_Window_Missions::instance())
    if (missions->groupMainMenu) missions->groupMainMenu->SetActive(false);
  // The flag keeps a repeated open from registering twice, which would handle each reply twice.
  if (!listening_) {
    listening_ = true;
    CoreMessageManager::AddListener<UI_Window_MissionDetails, MissionActiveateMessage>(
        this, &UI_Window_MissionDetails::OnMissionActive);
    CoreMessageManager::AddListener<UI_Window_MissionDetails, MissionClaimRewardMessage>(
        this, &UI_Window_MissionDetails::OnMissionClaimReward);
  }
}

void UI_Window_MissionDetails::OnClose() {
  KVRTWindow::OnClose();
  if (UI_Window_Missions* missions = UI_Window_Missions::instance())
    if (missions->groupMainMenu) missions->groupMainMenu->SetActive(true);
  // The header copy lives for one opening only. Clearing the reference as well lets a later
  // `Setup` and `duplicatedButton` see that there is none.
  if (_cachedDuplicatedButton) Engine::Object::Destroy(_cachedDuplicatedButton->gameObject());
  _cachedDuplicatedButton = nullptr;
  _currentHighlightedTask = nullptr;
  // Also returns the grid to its own parent, so the next opening finds it there even if the window
  // was closed with the prompt showing.
  ToggleRequiredMissionPrompt(false);
  if (listening_) {
    listening_ = false;
    CoreMessageManager::RemoveListener<UI_Window_MissionDetails, MissionActiveateMessage>(
        this, &UI_Window_MissionDetails::OnMissionActive);
    CoreMessageManager::RemoveListener<UI_Window_MissionDetails, MissionClaimRewardMessage>(
        this, &UI_Window_MissionDetails::OnMissionClaimReward);
  }
}

// The prompt has no grid of its own: it borrows the one from the window, which moves under the
// prompt when shown and back when hidden. Before the first `Setup` no home parent is known, and
// hiding leaves the grid where it is.
void UI_Window_MissionDetails::ToggleRequiredMissionPrompt(bool on) {
  if (gridRequiredMissions) {
    if (on && groupRequiredMissionPrompt) {
      gridRequiredMissions->transform()->SetParent(groupRequiredMissionPrompt->transform(), true);
    } else if (!on && _cachedRequiredMissionsParent) {
      gridRequiredMissions->transform()->SetParent(_cachedRequiredMissionsParent.get(), true);
      const Engine::Ref<Engine::GameObject> grid = gridRequiredMissions;
      // Two frames after the move the grid is switched off and on, so that its enable step runs
      // again under the restored parent.
      OV::Waiters::WaitController::DoAfterFrames(2, [grid] {
        if (!grid) return;
        grid->SetActive(false);
        grid->SetActive(true);
      });
    }
  }
  ShowDetailsPart(groupRequiredMissionPrompt, on);
}

// Put up by `SendActivation` and the prize claim, and taken down by the two reply handlers.
void UI_Window_MissionDetails::Loading(bool on) { ShowDetailsPart(groupLoading, on); }

// Null before an opening flight and after the close. The window destroys the copy itself, so
// callers shouldn't keep the pointer.
UI_Btn_Mission* UI_Window_MissionDetails::duplicatedButton() const { return _cachedDuplicatedButton.get(); }
