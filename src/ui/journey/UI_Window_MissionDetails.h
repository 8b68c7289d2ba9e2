#pragma once
// The mission details sub-window of the missions window: the mission's title, a copy of the
// tapped row that flies into place, its task rows with their progress, what unlocks it (a player
// level, missions to finish first) and its actions: start ("mia" with its id), switch from
// another active mission (after a yes/no popup), stop ("mia" "-1"), view and claim its prize
// ("micr"). `groupLoading` shows from a request until its reply.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "ui/framework/KVRTWindow.h"

namespace Engine {
class GameObject;
class Transform;
class UIButton;
class UILabel;
class UIScrollView;
class UITable;
class UIWidget;
}  // namespace Engine
class MissionActiveateMessage;
class MissionClaimRewardMessage;
class MissionDef;
class MissionTaskDef;
class UI_Btn_Mission;
class UI_Window_MissionTaskDetails;

// One task row: its title (with "(progress/target)" for targets above 1), completed and dimmed
// looks. Tapping an open task of the active mission runs the click action.
class UI_Btn_Mission_Task : public SceneBehaviour {
  KVRT_TYPE(UI_Btn_Mission_Task, SceneBehaviour, "UI_Btn_Mission_Task")
  KVRT_MEMBERS(UI_Btn_Mission_Task)

 public:
  using ClickAction = std::function<void(UI_Btn_Mission_Task*)>;
  UI_Btn_Mission_Task() = default;
  UI_Btn_Mission_Task(const UI_Btn_Mission_Task& other) = default;

  Engine::Ref<Engine::UILabel> labelTitle;
  Engine::Ref<Engine::GameObject> groupIsCompleted, groupIsNotCompleted, groupDim;

  void Setup(std::shared_ptr<MissionDef> mission, std::shared_ptr<MissionTaskDef> task, ClickAction onClicked);
  void Refresh();
  void SetCompleted(bool completed);
  void SetDim(bool dim);
  void OnClick();
  const std::shared_ptr<MissionTaskDef>& missionTaskDef() const { return _missionTaskDef; }
  bool completed() const { return _completed; }
  bool isDim() const;

 private:
  std::shared_ptr<MissionTaskDef> _missionTaskDef;
  std::shared_ptr<MissionDef> _missionDef;
  ClickAction _onClickedAction;
  bool _completed = false;
};

class UI_Window_MissionDetails : public KVRTWindow {
  KVRT_TYPE(UI_Window_MissionDetails, KVRTWindow, "UI_Window_MissionDetails")
  KVRT_MEMBERS(UI_Window_MissionDetails)

 public:
  static constexpr const char* _windowId = "UI_Window_MissionDetails";
  UI_Window_MissionDetails() = default;
  UI_Window_MissionDetails(const UI_Window_MissionDetails& other);
  ~UI_Window_MissionDetails() override;

  static void CloseWindow();

  Engine::Ref<Engine::UILabel> labelTitle, labelRequiredMissions, labelRequiredLevel;
  Engine::Ref<Engine::UITable> tableMissionTasks;
  Engine::Ref<Engine::UIScrollView> scroll;
  Engine::Ref<Engine::GameObject> groupIsActiveMission, groupIsNotActiveMission,
      groupMissionComplete, groupRequiredMissions, gridRequiredMissions, requiredMissionButtonTemplate,
      groupRequiredMissionPrompt, groupRequiredLevel, groupLevelRequirementAchieved, groupLoading;
  Engine::Ref<UI_Btn_Mission_Task> taskButtonTemplate;
  Engine::Ref<Engine::UIButton> buttonClaimReward;
  Engine::Ref<UI_Window_MissionTaskDetails> windowTaskDetails;
  Engine::Ref<Engine::Transform> missionPosition;
  Engine::Ref<Engine::UIWidget> widgetFade;
  std::vector<Engine::Ref<Engine::GameObject>> groupOnIfMissionLocked;

  void Setup(UI_Btn_Mission* row, std::shared_ptr<MissionDef> mission);
  void BtnClicked_StartMission();
  void BtnClicked_StopMission();
  void BtnClicked_ViewMissionPrize();
  void BtnClicked_ClaimMissionPrize();
  void BtnClicked_Back() { Close(true, false); }
  void BtnClicked_RequiredPlayerLevel() { ShowLevelRequirementPopup(); }
  void BtnClicked_CloseRequiredMissionsPrompt() { ToggleRequiredMissionPrompt(false); }
  void OnTaskSelected(UI_Btn_Mission_Task* row);
  void HighlightTaskButton(UI_Btn_Mission_Task* row);
  void CheckMissionProgress();
  void SetActiveMission(bool active);
  void CheckTasksProgress();
  void OnMissionActive(MissionActiveateMessage& reply);
  void OnMissionClaimReward(MissionClaimRewardMessage& reply);
  void ShowStopMissionConfirmation();
  void ShowLevelRequirementPopup();
  void ShowActiveMissionPopup(const std::string& missionDefId);
  void ToggleRequiredMissionPrompt(bool on);
  void Loading(bool on);

  const std::shared_ptr<MissionDef>& missionDef() const { return _missionDef; }
  const std::vector<Engine::Ref<UI_Btn_Mission_Task>>& spawnedTasks() const { return _spawnedTasks; }
  UI_Btn_Mission* duplicatedButton() const;
  void OnOpen() override;
  void OnClose() override;

 private:
  void OpeningSequence(UI_Btn_Mission* row);
  void SetupMissionRequirements();
  void BuildTasks();
  void SendActivation(const std::string& missionDefId);
  void BindButtons();

  std::shared_ptr<MissionDef> _missionDef;
  std::vector<Engine::Ref<UI_Btn_Mission_Task>> _spawnedTasks;
  Engine::Ref<UI_Btn_Mission> _cachedIncomingButton, _cachedDuplicatedButton;
  Engine::Ref<UI_Btn_Mission_Task> _currentHighlightedTask;
  Engine::Ref<Engine::Transform> _cachedRequiredMissionsParent;
  bool _setup = false;
  bool listening_ = false;
  bool buttonsBound_ = false;
};
