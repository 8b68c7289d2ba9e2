#pragma once
// The search box of the paged item lists: a kit text input that opens the search mode while it
// is focused, filters the list's search entries by the typed text and the attached sort list's
// tag, and lays the list out again from a page. Searching the last text again, or the
// placeholder while it was not typed, is skipped unless forced. The back button only ends an
// open search. The game's own input on the object (`UIInputKV`) is used first, the kit input
// otherwise; without a kit input the box logs "need UIUnput on search for PC Support : <name>".
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace Engine {
class GameObject;
class Transform;
class UIButton;
class UIInput;
}  // namespace Engine

class PageSystemInfo;
namespace UI_SearchItem {
struct SearchItem;
}
class Message;
class UIInputKV;
class UI_SortList;

class UI_Btn_InventorySearch : public ManagedBehaviour {
  KVRT_TYPE(UI_Btn_InventorySearch, ManagedBehaviour, "UI_Btn_InventorySearch")

 public:
  UI_Btn_InventorySearch() = default;
  UI_Btn_InventorySearch(const UI_Btn_InventorySearch& other) = default;

  Engine::Ref<Engine::Transform> searchOffsetObject;
  std::vector<Engine::Ref<Engine::GameObject>> objectsOffDuringSearch, objectsOnDuringSearch;
  Engine::Vector3 searchingPosition;
  Engine::Ref<Engine::UIButton> buttonClear;
  int32_t resultCount = -1;
  bool defaultStringTyped = false;
  std::string defaultSearchString;
  Engine::Vector3 defaultOffsetPosition;
  int32_t characterLimit = 15;
  Engine::Ref<Engine::GameObject> groupInput;
  Engine::Ref<Engine::UIButton> buttonShowDuplicates;
  Engine::Ref<Engine::GameObject> groupShowDuplicatesDisabled;
  Engine::Ref<UI_SortList> sortList;
  std::vector<std::function<void()>> onSearchManual;

  void Search(const std::string& inString, bool inForceSearch, int32_t inPageIndex);
  void RefreshCurrentSearch(int32_t inPageIndex) { Search(_lastSearchString, true, inPageIndex); }
  void External_ShowAll(bool inForce) { Search("", inForce, 0); }
  void BtnClicked_ClearSearch();
  void BtnCLicked_HideInput() { BtnClicked_ClearSearch(); }
  void BtnCLicked_ToggleSearch(bool forceClose);
  void BtnClicked_ToggleShowDups();
  void DisableShowDups();
  void OnSearchChanged();
  void SetFocused(bool inValue);
  void ShowInput(bool inValue);
  void SetSearchToDefault();
  bool IsSearched(const UI_SearchItem::SearchItem& inItem) const;

  bool searchOn() const { return _searchOn; }
  bool ShowDups() const { return buttonShowDuplicates && _showDups; }
  const std::string& CurrentSearchString() const { return _lastSearchString; }
  void SetCurrentSearchString(const std::string& value);
  // The list being searched; the list owns it, the box only watches it.
  std::shared_ptr<PageSystemInfo> pageSystemInfo() const { return pageSystemInfo_.lock(); }
  void SetPageSystemInfo(const std::shared_ptr<PageSystemInfo>& value) { pageSystemInfo_ = value; }
  bool isFocused() const;
  bool isSearching() const { return _isSearching; }
  Engine::UIInput* input() const;
  UIInputKV* inputKV() const;

  void MAwake() override;
  void MStart() override;
  void MOnEnable() override;
  void MOnDisable() override;
  void MUpdate() override;

 private:
  static Engine::Routine SearchRoutine(Engine::Ref<UI_Btn_InventorySearch> self, std::string text, bool forced,
                                       bool showDups, int32_t pageIndex);
  std::string InputText() const;
  void SetInputText(const std::string& text);
  void OnSortListFilterItems(Message& message);

  void CopyGameInputIntoKitInput();

  bool _searchOn = false;
  Engine::Ref<UIInputKV> _inputKV;
  Engine::Ref<Engine::UIInput> _input;
  bool _isSearching = false;
  std::string _lastSortTag;
  std::string _lastSearchString;
  bool _showDups = false;
  std::weak_ptr<PageSystemInfo> pageSystemInfo_;
};
