#pragma once
// The missions window ("UI_Window_Missions"): a paged grid of rows under two tabs, the available
// missions and the item collections, plus a tab button to the hidden achievements. Tapping a
// mission row opens the mission details sub-window, a collection row the collection details
// sub-window; both live in the window's template. The claimed collections are asked of the
// server ("ccs") each time the collections tab is shown. Nothing opens while the local avatar
// rides a slide. The mission an opener passes is kept (`lastStartMission`) and has no effect on
// what is shown.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "ui/framework/KVRTWindow.h"

namespace Engine {
class GameObject;
}  // namespace Engine
class CollectionCompletionStatusMessage;
class MissionDef;
class UI_Btn_Mission;
class UI_SimplePageSystem;
class UI_Window_MissionCollectionDetails;
class UI_Window_MissionDetails;

class UI_Window_Missions : public KVRTWindow {
  KVRT_TYPE(UI_Window_Missions, KVRTWindow, "UI_Window_Missions")
  KVRT_MEMBERS(UI_Window_Missions)

 public:
  static constexpr const char* _windowId = "UI_Window_Missions";
  enum class Tabs : int32_t { None = 0, Missions = 1, Collections = 2, HiddenAchievements = 3 };
  struct Category {
    KVRT_MEMBERS(Category)

   public:
    std::string localizationDefID;
    Engine::Color colorBG = Engine::Color::white();
    Engine::Color colorLabel = Engine::Color::white();
  };

  UI_Window_Missions() = default;
  UI_Window_Missions(const UI_Window_Missions& other);
  ~UI_Window_Missions() override;

  static UI_Window_Missions* instance() { return _instance.get(); }
  static void OpenWindow(const std::string& startMissionDefId = {});
  static void CloseWindow();
  inline static std::string lastStartMission;

  Engine::Ref<Engine::GameObject> groupTutorial, groupMainMenu, gridMissions, groupLoading, groupTabs,
      hiddenAchievementTab, groupTabMissionsUnselected, groupTabCollectionsUnselected,
      groupTabHiddenAchievementUnselected;
  Engine::Ref<UI_SimplePageSystem> simplePageSystem;
  Engine::Ref<UI_Btn_Mission> missionButtonTemplate, collectionButtonTemplate, hiddenAchievementButtonTemplate;
  std::vector<Category> categories;
  Engine::Ref<UI_Window_MissionDetails> windowMissionDetails;
  Engine::Ref<UI_Window_MissionCollectionDetails> windowCollectionDetails;

  void SetTab(Tabs tab, const std::string& missionDefId = {});
  void BtnClicked_Tab_Missions() { SetTab(Tabs::Missions); }
  void BtnClicked_Tab_Collections() { SetTab(Tabs::Collections); }
  void BtnClicked_Tab_HiddenAchievements();
  void OnMissionSelected(UI_Btn_Mission* row);
  void OnCollectionSelected(UI_Btn_Mission* row);
  void OnMissionCollectionDetailsClose();
  void RefreshActiveMission();
  bool CollectionClaimed(const std::string& collectionDefId) const;
  const Category* GetCategory(const std::string& localizationDefId) const;
  std::optional<std::set<std::string>>& completedCollections() { return _completedCollections; }
  void BtnClicked_Close();
  void BtnClicked_CloseTutorial();
  void ShowTutorial(bool on);
  void Loading(bool on);
  bool SeenTutorial() const;
  void SetSeenTutorial(bool seen);

  Tabs currentTab() const { return _currentTab; }
  const std::vector<Engine::Ref<UI_Btn_Mission>>& spawnedMissionButtons() const { return _spawnedMissionButtons; }
  void OnOpen() override;
  void OnClose() override;

 private:
  void SetupMissionsTab();
  void SpawnMissionButtons();
  void SpawnMissionButton(const std::shared_ptr<MissionDef>& mission, bool putFirst);
  void SetupCollectionsTab();
  void OnCollectionStatus(CollectionCompletionStatusMessage& reply);
  void SpawnCollectionButtons();
  void ClearRows();
  void BindButtons();

  Tabs _currentTab = Tabs::None;
  std::vector<Engine::Ref<UI_Btn_Mission>> _spawnedMissionButtons;
  std::optional<std::set<std::string>> _completedCollections;
  bool listeningForCollections_ = false;
  bool buttonsBound_ = false;
  inline static Engine::Ref<UI_Window_Missions> _instance;
};
