#pragma once
// The buddy list window ("UI_Window_BuddyList"), least form: while open (`instance`) it shows one
// row per buddy of the buddy manager, a copy of `buddyTemplate` under `grid` whose label reads the
// buddy's display name, ordered favourites first, then online before offline, then by display name
// (ordinal); it fills again whenever the number of buddies changes. Opening hides the HUD's
// spinner and logs the rows; "btn_Close" closes it. No tabs, filter, selection mode, row clicks or
// buddy-list badge.
#include <string>
#include <vector>

#include "engine/MemberTable.h"
#include "ui/framework/KVRTWindow.h"

namespace Engine {
class GameObject;
class UIGrid;
class UILabel;
}  // namespace Engine

class UI_BuddyList : public KVRTWindow {
  KVRT_TYPE(UI_BuddyList, KVRTWindow, "UI_BuddyList")
  KVRT_MEMBERS(UI_BuddyList)

 public:
  static constexpr const char* _windowId = "UI_Window_BuddyList";
  UI_BuddyList() = default;
  UI_BuddyList(const UI_BuddyList& other) = default;
  static UI_BuddyList* instance() { return instance_.get(); }

  void FillList();
  // The shown rows' texts, top to bottom.
  std::vector<std::string> RowTexts() const;
  void BtnClicked_Close();

  Engine::Ref<Engine::UIGrid> grid;
  Engine::Ref<Engine::GameObject> buddyTemplate;
  Engine::Ref<Engine::UILabel> labelBuddyCount;

 protected:
  void OnOpen() override;
  void OnClose() override;
  void MUpdate() override;
  void MOnDestroy() override;

 private:
  void ClearRows();
  void BindButtons();
  inline static Engine::Ref<UI_BuddyList> instance_;
  std::vector<Engine::Ref<Engine::GameObject>> rows_;
  size_t shownCount_ = 0;
  bool buttonsBound_ = false;
};
