/*
 * A row keeps shared ownership of the definition it shows, so the data outlives the list that
 * supplied it. Each Setup overload sets one definition and clears the other, which lets callers
 * tell from missionDef() and collectionsDef() what the row holds. The remaining public steps read
 * that stored state, so they belong after Setup.
 */
#pragma once
// One row of the missions window, for a mission or for an item collection: title, category
// badge, icon, locked, active, completed and claimed looks, and a progress bar. Tapping the row
// runs its click action with the row.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "ui/framework/UI_Btn_Master.h"

namespace Engine {
class GameObject;
class UILabel;
class UIProgressBar;
class UITexture;
class UIWidget;
}  // namespace Engine
class CollectionsDef;
class MissionDef;
class UI_Window_Missions;

class UI_Btn_Mission : public ManagedBehaviour {
  KVRT_TYPE(UI_Btn_Mission, ManagedBehaviour, "UI_Btn_Mission")
  KVRT_MEMBERS(UI_Btn_Mission)

 public:
  using ClickAction = std::function<void(UI_Btn_Mission*)>;
  UI_Btn_Mission() = default;
  UI_Btn_Mission(const UI_Btn_Mission& other) = default;

  Engine::Ref<Engine::UILabel> title, labelCategory;
  Engine::Ref<Engine::GameObject> groupCategory, groupIsNew, groupIsActive, groupIsNotActive, groupLoading, groupLocked,
      groupOnIfClaimed, groupOnIfUnclaimed;
  Engine::Ref<Engine::UIWidget> widgetCategoryBG;
  Engine::Ref<Engine::UIProgressBar> progressBar;
  Engine::Ref<Engine::UITexture> texture, customBG;
  std::vector<Engine::Ref<Engine::GameObject>> groupOnIfCompleted, groupOffIfCompleted;
  // Widgets that SetCalendarVis fills from the mission's calendar; each may be absent.
  UI_Btn_Master::ObjectStoreStatus calendarStatus;

  void Setup(std::shared_ptr<MissionDef> mission, UI_Window_Missions* window, ClickAction onClicked);
  void Setup(std::shared_ptr<CollectionsDef> collection, UI_Window_Missions* window, ClickAction onClicked,
             bool claimed);
  void SetCategory(const std::string& localizationDefId);
  void SetIcon(const std::string& imageDefId);
  void SetCalendarVis();
  void SetProgress();
  void SetCustomBackground(const CollectionsDef& collection);
  void RefreshActive();
  void Loading(bool on);
  void BtnClicked();

  // Null on a collection row and before the first Setup, so check it before use.
  const std::shared_ptr<MissionDef>& missionDef() const { return _missionDef; }
  const std::shared_ptr<CollectionsDef>& collectionsDef() const { return _collectionsDef; }

 protected:
  void MStart() override;

 private:
  void BindButton();
  ClickAction _onClickedAction;
  std::shared_ptr<MissionDef> _missionDef;
  std::shared_ptr<CollectionsDef> _collectionsDef;
  // Taken from the collection Setup; it makes SetProgress treat the bar as full.
  bool _collectionClaimed = false;
  // Used to look up category colours; without it the category badge is hidden.
  Engine::Ref<UI_Window_Missions> _parentWindow;
  // Set at the first attempt to bind, even when the object has no button.
  bool buttonBound_ = false;
};
