/*
 * Drives a list's search box from typed text to a freshly laid out page. MUpdate watches the
 * input's focus and opens or closes the search mode when it differs from `_searchOn`, while text
 * changes, the sort list's message and the duplicates button all end in Search. Search starts
 * SearchRoutine as a coroutine on GCR, which waits for a list, decides whether the text is worth
 * searching and hands the hits to the page system. `_lastSearchString` ties these together: it
 * decides what is skipped and is the text that forced repeats use.
 */
#include "ui/inventory/UI_Btn_InventorySearch.h"

#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/Message.h"
#include "core/routines/GCR.h"
#include "data/charts/LocalizationChartData.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/WidgetKit.h"
#include "engine/WidgetKitInput.h"
#include "ui/framework/KeyboardSeam.h"
#include "ui/input/KeyboardSwitcher.h"
#include "ui/input/UIInputKV.h"
#include "ui/hud/UI_PageSystem.h"
#include "ui/inventory/UI_SearchItem.h"
#include "ui/inventory/UI_SortList.h"
#include "util/SharedUtils.h"
#include "util/TextUtf16.h"

namespace {

constexpr const char* kSortListFilterItems = "SortListFilterItems";

// Accepts an empty reference, so optional groups need no check at the call.
void Show(const Engine::Ref<Engine::GameObject>& go, bool on) {
  if (go) SharedUtils::SetActiveUI(go.get(), on);
}

// An object that is inactive in the hierarchy counts as not alive, not just one that is gone;
// SearchRoutine gives up its wait on either.
bool Alive(const Engine::Ref<UI_Btn_InventorySearch>& box) {
  return box && box->gameObject() && box->gameObject()->activeInHierarchy();
}

}  // namespace

// Both inputs are looked up before anything is copied between them. Without a kit input the box
// goes on with `_inputKV` alone.
void UI_Btn_InventorySearch::MAwake() {
  ManagedBehaviour::MAwake();
  _inputKV = GetComponent<UIInputKV>();
  if (_inputKV) _inputKV->characterLimit = characterLimit;
  _input = GetComponent<Engine::UIInput>();
  if (!_input) {
    Engine::Debug::LogError("need UIUnput on search for PC Support : " + gameObject()->name());
  } else {
    if (_inputKV) CopyGameInputIntoKitInput();
    _input->characterLimit = characterLimit;
  }
  gameObject()->AddComponent<KeyboardSwitcher>()->removeUnusedInput = true;
  // With a duplicates button this already starts a forced search, whose routine then waits until a
  // list or a manual callback is there.
  DisableShowDups();
  if (buttonClear)
    if (auto* box = buttonClear->GetComponent<Engine::BoxCollider>()) box->SetSize({100, 100, 0});
  // Raises a low click area to 100 and keeps its width: 80 by 60 becomes 80 by 100, while 80 by
  // 120 stays.
  if (auto* own = GetComponent<Engine::BoxCollider>(); own && own->size().y < 100)
    own->SetSize({own->size().x, 100, 0});
}

// Both inputs must exist; MAwake checks that. They share one label afterwards, so the placeholder
// written here shows for either.
void UI_Btn_InventorySearch::CopyGameInputIntoKitInput() {
  _input->label = _inputKV->label;
  _input->caretColor = _input->defaultColor = _inputKV->caretColor;
  _input->activeTextColor = _input->selectionColor = _inputKV->activeTextColor;
  if (!_inputKV->defaultTextDefID.empty() && _input->label)
    _input->label->text = LocalizationChartData::GetString(_inputKV->defaultTextDefID);
}

// `_searchOn` starts false, so an input that began focused would make the first MUpdate open the
// search.
void UI_Btn_InventorySearch::MStart() {
  ManagedBehaviour::MStart();
  SetFocused(false);
}

void UI_Btn_InventorySearch::MOnEnable() {
  ManagedBehaviour::MOnEnable();
  // MOnDisable tests the same field before removing the listener, so `sortList` must not be set or
  // cleared in between.
  if (sortList) CoreMessageManager::AddListener(kSortListFilterItems, this, &UI_Btn_InventorySearch::OnSortListFilterItems);
  if (_inputKV)
    defaultSearchString = LocalizationChartData::GetString(_inputKV->defaultTextDefID);
  else if (_input)
    defaultSearchString = LocalizationChartData::GetString(_input->defaultText);
  const std::string text = InputText();
  // Text left in the input from before is searched again. It has to be forced: `_lastSearchString`
  // has just been set to the same text, which SearchRoutine would otherwise skip.
  if (!text.empty() && text != defaultSearchString) {
    _lastSearchString = text;
    Search(text, true, 0);
  }
}

void UI_Btn_InventorySearch::MOnDisable() {
  ManagedBehaviour::MOnDisable();
  if (sortList)
    CoreMessageManager::RemoveListener(kSortListFilterItems,
                                       MessageCallback<Message>(this, &UI_Btn_InventorySearch::OnSortListFilterItems));
}

// Forced because the text is unchanged; a new sort tag alone does not get past the skip test in
// SearchRoutine.
void UI_Btn_InventorySearch::OnSortListFilterItems(Message& /*message*/) { Search(_lastSearchString, true, 0); }

void UI_Btn_InventorySearch::MUpdate() {
  ManagedBehaviour::MUpdate();
  // Passing false flips `_searchOn`, and as the two differ here, one flip brings it in line with
  // the focus.
  if (isFocused() != _searchOn) BtnCLicked_ToggleSearch(false);
  if (buttonClear) {
    const std::string text = InputText();
    // A placeholder the player really typed counts as text and keeps the clear button.
    const bool placeholder = !defaultStringTyped && text == defaultSearchString;
    SharedUtils::SetActiveUI(buttonClear->gameObject(), !text.empty() && !placeholder);
  }
}

Engine::UIInput* UI_Btn_InventorySearch::input() const { return _input.get(); }

UIInputKV* UI_Btn_InventorySearch::inputKV() const { return _inputKV.get(); }

std::string UI_Btn_InventorySearch::InputText() const {
  if (_inputKV) return _inputKV->text();
  return _input ? _input->value() : std::string();
}

void UI_Btn_InventorySearch::SetInputText(const std::string& text) {
  if (_inputKV)
    _inputKV->SetText(text);
  else if (_input)
    _input->SetValue(text);
}

// Writes both inputs, unlike SetInputText, which stops at the first one present.
// `_lastSearchString` is not assigned here; SearchRoutine does that.
void UI_Btn_InventorySearch::SetCurrentSearchString(const std::string& value) {
  if (_input) _input->SetValue(value);
  if (_inputKV) _inputKV->SetText(value);
}

bool UI_Btn_InventorySearch::isFocused() const {
  if (_inputKV) return _inputKV->isFocused();
  return _input && _input->isSelected();
}

void UI_Btn_InventorySearch::SetFocused(bool inValue) {
  if (_inputKV)
    _inputKV->SetFocused(inValue);
  else if (_input)
    _input->SetSelected(inValue);
}

void UI_Btn_InventorySearch::ShowInput(bool inValue) { Show(groupInput, inValue); }

// `_searchOn` is left alone. If the search was open, MUpdate finds the focus gone, toggles it
// closed and, with the text now empty, asks for the unfiltered list.
void UI_Btn_InventorySearch::BtnClicked_ClearSearch() {
  SetFocused(false);
  ShowInput(false);
  SetInputText("");
  defaultStringTyped = false;
}

void UI_Btn_InventorySearch::BtnCLicked_ToggleSearch(bool forceClose) {
  _searchOn = forceClose ? false : !_searchOn;
  SetFocused(_searchOn);
  ShowInput(_searchOn);
  if (_searchOn) {
    // Looks at the label, not the input's value, so a placeholder that is merely displayed is
    // emptied before typing starts.
    const auto showsPlaceholder = [this](const Engine::UILabel* label) {
      return label && label->text == defaultSearchString && !defaultStringTyped;
    };
    if (_inputKV && showsPlaceholder(_inputKV->label.get()))
      _inputKV->SetText("");
    else if (_input && showsPlaceholder(_input->label.get()))
      _input->SetValue("");
    // Saved before the move below; read afterwards it would hold `searchingPosition`, and closing
    // could not put the object back.
    if (searchOffsetObject) defaultOffsetPosition = searchOffsetObject->localPosition();
    if (KeyboardSeam::CustomKeyboardAvailable() && searchOffsetObject)
      searchOffsetObject->SetLocalPosition(searchingPosition);
  } else {
    // Closing with no text asks for the full list, unforced, so nothing is laid out again if the
    // last search was already empty.
    if (InputText().empty()) {
      Search("", false, 0);
      SetSearchToDefault();
    }
    if (searchOffsetObject) searchOffsetObject->SetLocalPosition(defaultOffsetPosition);
  }
  if (KeyboardSeam::CustomKeyboardAvailable()) {
    for (const auto& go : objectsOffDuringSearch) Show(go, !_searchOn);
    for (const auto& go : objectsOnDuringSearch) Show(go, _searchOn);
  }
}

void UI_Btn_InventorySearch::SetSearchToDefault() { SetInputText(isFocused() ? defaultSearchString : ""); }

// Tells a typed placeholder from a displayed one by the step before it. With "Search" as
// placeholder, "Search" right after "Searc" was typed and sets the flag; "Search" after anything
// else clears it. Other texts leave the flag as it is.
void UI_Btn_InventorySearch::OnSearchChanged() {
  if (!_inputKV && !_input) return;
  const std::string text = InputText();
  const size_t placeholderUnits = TextUtf16::Length(defaultSearchString);
  // Lengths are UTF-16 units. The zero check keeps the unsigned `placeholderUnits - 1` from
  // wrapping round for an empty placeholder.
  const std::string withoutLast =
      placeholderUnits == 0 ? std::string() : TextUtf16::Substring(defaultSearchString, 0, placeholderUnits - 1);
  if (text == defaultSearchString && _lastSearchString == withoutLast)
    defaultStringTyped = true;
  else if (text == defaultSearchString)
    defaultStringTyped = false;
  Search(text, false, 0);
}

void UI_Btn_InventorySearch::BtnClicked_ToggleShowDups() {
  if (!buttonShowDuplicates) return;
  _showDups = !_showDups;
  Show(groupShowDuplicatesDisabled, !_showDups);
  // Same text, other duplicates setting, so the search must be forced.
  Search(_lastSearchString, true, 0);
}

void UI_Btn_InventorySearch::DisableShowDups() {
  if (!buttonShowDuplicates) return;
  _showDups = false;
  Show(groupShowDuplicatesDisabled, true);
  Search(_lastSearchString, true, 0);
}

// Answers for the text and sort tag SearchRoutine last recorded, not for what stands in the input
// now.
bool UI_Btn_InventorySearch::IsSearched(const UI_SearchItem::SearchItem& inItem) const {
  return UI_SearchItem::FoundSearchItem(inItem, _lastSearchString, _lastSortTag);
}

// Does nothing without a GCR. The duplicates setting is read now, so a later toggle does not alter
// a waiting routine. The text is copied into the routine, which matters because callers pass
// `_lastSearchString` itself.
void UI_Btn_InventorySearch::Search(const std::string& inString, bool inForceSearch, int32_t inPageIndex) {
  if (GCR* gcr = GCR::instance()) gcr->StartCoroutine(SearchRoutine(this, inString, inForceSearch, ShowDups(), inPageIndex));
}

// Static with a counted-on reference instead of `this`, since the box can go away during a wait;
// `self` is tested again after the waits.
Engine::Routine UI_Btn_InventorySearch::SearchRoutine(Engine::Ref<UI_Btn_InventorySearch> self, std::string text,
                                                      bool forced, bool showDups, int32_t pageIndex) {
  if (!Alive(self)) co_return;
  self->_isSearching = true;
  // Waits frame by frame until there is a list to filter or a manual callback to run.
  while (!self->pageSystemInfo() && self->onSearchManual.empty()) {
    if (!Alive(self)) {
      if (self) self->_isSearching = false;
      co_return;
    }
    co_yield nullptr;
  }
  std::string sortTag;
  if (self->sortList && self->sortList->enabled()) {
    sortTag = self->sortList->CurrentSortTag();
    self->_lastSortTag = sortTag;
  }
  const size_t units = TextUtf16::Length(text);
  // True when the text is the last one plus one unit, as "drag" after "dra". If "dra" found
  // nothing, "drag" cannot either, so it is skipped. `resultCount` starts at -1, so this rule
  // needs a real empty result first.
  const bool prefix = units >= 2 && self->_lastSearchString == TextUtf16::Substring(text, 0, units - 1);
  const bool placeholderUntyped = !self->defaultStringTyped;
  // Unforced searches are dropped for an unchanged text, for an untyped placeholder, for emptying
  // the box after such a placeholder, and for a longer text after an empty result.
  const bool skip = !forced && ((text.empty() && self->_lastSearchString == self->defaultSearchString && placeholderUntyped) ||
                                (text == self->defaultSearchString && placeholderUntyped) ||
                                text == self->_lastSearchString || (prefix && self->resultCount == 0));
  if (!skip) {
    self->resultCount = 0;
    if (std::shared_ptr<PageSystemInfo> info = self->pageSystemInfo()) {
      std::vector<UI_SearchItem::SearchItem>& found = UI_SearchItem::UpdateSearchItems(info->allSearchItems, text, sortTag);
      self->resultCount = static_cast<int32_t>(found.size());
      while (!info->hasSetupSearchItems) co_yield nullptr;
      // Laid out after the list has set up its entries. `info` holds the list alive through that
      // wait.
      info->Search(found, showDups, pageIndex);
    }
  }
  if (!self) co_return;
  // Skipped texts are recorded too. After "drag" was skipped, "drago" must still be seen as one
  // unit longer.
  self->_lastSearchString = text;
  for (const auto& callback : self->onSearchManual)
    if (callback) callback();
  self->_isSearching = false;
}
