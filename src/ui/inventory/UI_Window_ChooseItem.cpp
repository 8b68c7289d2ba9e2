/*
 * Loads the chooser window and pages a list of inventory records through it as tiles. The static
 * openers go through Record, which keeps a copy for inspection and parks the live opening until
 * the window has loaded. OnLoaded then moves that opening into the window, and Setup and BuildPage
 * turn it into tiles. A press travels from the tile through the window to the caller's action. The
 * statics are shared by all choosers, so teardown first checks that the window is still the
 * current one.
 */
#include "ui/inventory/UI_Window_ChooseItem.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/logging/Dbg.h"
#include "core/routines/WaitController.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/PurchasableDef.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "model/InventoryItemInfo.h"
#include "model/PetInfo.h"
#include "model/PurchasedItemInfo.h"
#include "ui/framework/KVRTWindowManager.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"

namespace {

// The tile's name: a pet's own name, else its def's localised name.
std::string ChooseItemTileName(const InventoryItemInfo& item) {
  // An absent or empty pet name falls through to the def, so an unnamed pet still gets a label
  // where its def has one.
  if (const auto* pet = dynamic_cast<const PetInfo*>(&item))
    if (auto name = pet->LocalizedName(); name && !name->empty()) return *name;
  if (auto* def = dynamic_cast<PurchasableDef*>(item.def.get())) return def->GetLocalizedName();
  // A def of another kind shows its raw id, and an item without a def an empty string.
  return item.def ? item.def->defID : std::string();
}

}  // namespace

Engine::MemberTable UI_Window_ChooseItem::MakeMemberTable() {
  using W = UI_Window_ChooseItem;
  // Ties the names used by bundle data to the members, starting from the base window's table. The
  // page size is among them, so it need not stay at its default.
  return Engine::MemberTableBuilder<W>("UI_Window_ChooseItem")
      .Base<KVRTWindow>()
      .Field("grid", &W::grid)
      .Field("itemTemplate", &W::itemTemplate)
      .Field("groupNoItems", &W::groupNoItems)
      .Field("labelTitle", &W::labelTitle)
      .Field("buttonNext", &W::buttonNext)
      .Field("buttonPrev", &W::buttonPrev)
      .Field("labelPageCounter", &W::labelPageCounter)
      .Field("_itemsPerPage", &W::_itemsPerPage)
      .Method("BtnClicked_NextPage", &W::BtnClicked_NextPage)
      .Method("BtnClicked_PrevPage", &W::BtnClicked_PrevPage)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Window_ChooseItem);

// Copies only the fields of the member table. The list, the actions and the page index start
// fresh, so a copy never holds another window's callbacks.
UI_Window_ChooseItem::UI_Window_ChooseItem(const UI_Window_ChooseItem& other)
    : KVRTWindow(other),
      grid(other.grid),
      itemTemplate(other.itemTemplate),
      groupNoItems(other.groupNoItems),
      labelTitle(other.labelTitle),
      buttonNext(other.buttonNext),
      buttonPrev(other.buttonPrev),
      labelPageCounter(other.labelPageCounter),
      _itemsPerPage(other._itemsPerPage) {}

UI_Window_ChooseItem::~UI_Window_ChooseItem() {
  // Another chooser may have become current since, and its reference must survive this one's end.
  if (instance_.get() == this) instance_ = nullptr;
}

// --- openings ---

void UI_Window_ChooseItem::Record(Opening opening) {
  // These copies must be taken before the move below empties the opening. The flag and the live
  // opening are in place before the load is asked for, because OnLoaded reads both. Asking again
  // before the load ends replaces the live opening, so the latest request wins.
  openedTitle = opening.title;
  openedItems = opening.items;
  onChosen = opening.chosen;
  onWindowClose = opening.onClose;
  hasInstance = true;
  live_ = std::move(opening);
  KVRTWindowManager::StartBundledWindow<UI_Window_ChooseItem>(_windowId, &UI_Window_ChooseItem::OnLoaded);
}

void UI_Window_ChooseItem::OnLoaded(UI_Window_ChooseItem* window) {
  if (!window) return;
  // A CloseWindow during loading cleared the flag. The close waits one frame, and the reference is
  // tested again then because the window may already be gone.
  if (!hasInstance) {
    const Engine::Ref<UI_Window_ChooseItem> stale(window);
    OV::Waiters::WaitController::DoAfterFrames(1, [stale] {
      if (stale) stale->Close(true, false);
    });
    return;
  }
  // Taking the opening out leaves the static one empty, so it does not keep the records and
  // callbacks alive beside the window.
  Opening opening = std::exchange(live_, {});
  window->SetupInventoryItemList(opening.title, std::move(opening.items), std::move(opening.chosen),
                                 std::move(opening.onClose));
}

void UI_Window_ChooseItem::OpenWindowChoosePurchasableFromInventory(const std::shared_ptr<PurchasableDef>& def,
                                                                     Chosen chosen, std::function<void()> onClose) {
  openedForDef = def ? def->defID : std::string();
  openedSortMenu = -1;
  std::vector<std::shared_ptr<InventoryItemInfo>> owned;
  if (def)
    for (auto& item : SharedUtils::GetOwnedItemList(def.get())) owned.push_back(std::move(item));
  // A null def is allowed: the title is formatted with an empty name, and the empty list brings up
  // the no-items group.
  Record({LocalizationChartData::Format(kOwnedTitle, {def ? def->GetLocalizedName() : std::string()}), std::move(owned),
          std::move(chosen), std::move(onClose)});
}

void UI_Window_ChooseItem::OpenWindowChooseFromInventoryItemList(std::string title,
                                                                  std::vector<std::shared_ptr<InventoryItemInfo>> list,
                                                                  Chosen chosen, int32_t sortMenuType,
                                                                  std::function<void()> onClose) {
  openedSortMenu = sortMenuType;
  Record({std::move(title), std::move(list), std::move(chosen), std::move(onClose)});
}

void UI_Window_ChooseItem::OpenWindowChoosePetToken(std::vector<std::shared_ptr<InventoryItemInfo>> tokens, Chosen chosen) {
  openedSortMenu = -1;
  Record({LocalizationChartData::Get(kPetTokenTitle), std::move(tokens), std::move(chosen), nullptr});
  // The recorded title stays empty: callers' tests tell the token chooser by it.
  openedTitle.clear();
}

void UI_Window_ChooseItem::CloseWindow() {
  ++closings;
  // Dropping the live opening and the flag makes a window that is still loading close itself in
  // OnLoaded. Only the static copies of the actions go here; a loaded window keeps its own close
  // action for OnClose.
  live_ = {};
  hasInstance = false;
  onChosen = nullptr;
  onWindowClose = nullptr;
  KVRTWindowManager::CloseWindow(_windowId, true, false);
}

// --- the window ---

void UI_Window_ChooseItem::MAwake() {
  KVRTWindow::MAwake();
  // The listeners hold a reference that is tested at each press, not a bare pointer, so a press
  // after the window is gone does nothing.
  const Engine::Ref<UI_Window_ChooseItem> self(this);
  if (Engine::UIButton* next = buttonNext.get())
    next->onClick.Add([self] {
      if (self) self->BtnClicked_NextPage();
    });
  if (Engine::UIButton* prev = buttonPrev.get())
    prev->onClick.Add([self] {
      if (self) self->BtnClicked_PrevPage();
    });
}

void UI_Window_ChooseItem::MOnDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
  KVRTWindow::MOnDestroy();
}

void UI_Window_ChooseItem::OnOpen() {
  KVRTWindow::OnOpen();
  instance_ = this;
}

void UI_Window_ChooseItem::OnClose() {
  KVRTWindow::OnClose();
  // Read before the instance is cleared. A window that is no longer current leaves the shared
  // reference and flag alone.
  const bool current = instance_.get() == this;
  if (current) {
    instance_ = nullptr;
    hasInstance = false;
  }
  if (Engine::UIGrid* g = grid.get()) SharedUtils::DestroyChildren(g->transform(), "nodestroy");
  _itemList.clear();
  _onChosenAction = nullptr;
  // The close action is taken out before it runs, so a second OnClose cannot repeat it. It comes
  // last, when this window has already let go of its list and choice action.
  if (auto action = std::exchange(_onCloseAction, nullptr)) action();
}

void UI_Window_ChooseItem::SetupInventoryItemList(const std::string& title,
                                                  std::vector<std::shared_ptr<InventoryItemInfo>> list, Chosen chosen,
                                                  std::function<void()> onClose) {
  if (Engine::UILabel* label = labelTitle.get()) label->text = title;
  // Both actions are stored before the tiles are built, so no tile exists without an action behind
  // it.
  _onChosenAction = std::move(chosen);
  _onCloseAction = std::move(onClose);
  Setup(std::move(list));
}

void UI_Window_ChooseItem::Setup(std::vector<std::shared_ptr<InventoryItemInfo>> list) {
  _itemList = std::move(list);
  if (Engine::GameObject* none = groupNoItems.get()) none->SetActive(_itemList.empty());
  BuildPage(0);
}

// Rebuilds one zero-based page from the kept list: old tiles are destroyed, new ones made, then
// counter and buttons are set to match.
void UI_Window_ChooseItem::BuildPage(int32_t pageIndex) {
  // A page size of zero or less would break the division below, so at least one is used.
  const int32_t perPage = std::max(_itemsPerPage, 1);
  const int32_t count = static_cast<int32_t>(_itemList.size());
  // Rounds up: 14 entries at six a page give 19 / 6 = 3 pages. An empty list gives 0, raised to 1
  // so that the counter reads "1/1".
  const int32_t pages = std::max(1, (count + perPage - 1) / perPage);
  Engine::UIGrid* g = grid.get();
  if (g) SharedUtils::DestroyChildren(g->transform(), "nodestroy");
  const int32_t first = std::max(pageIndex, 0) * perPage;
  // Only logged: the last index then lies below the first, so the loop makes no tile.
  if (first > count) Dbg::LogError("No Page Exists");
  // Both bounds are inclusive. With 14 entries, page index 2 starts at 12; 17 >= 13 makes it the
  // last page, and the end is cut to 13, giving two tiles. An empty list ends at -1 and makes
  // none.
  const bool lastPage = first + perPage - 1 >= count - 1;
  const int32_t last = std::min(first + perPage - 1, count - 1);
  if (Engine::UILabel* counter = labelPageCounter.get())
    counter->text = Invariant::ToString(std::max(pageIndex, 0) + 1) + "/" + Invariant::ToString(pages);
  const Engine::Ref<UI_Window_ChooseItem> self(this);
  for (int32_t i = first; g && itemTemplate && i <= last; ++i) {
    const std::shared_ptr<InventoryItemInfo>& item = _itemList[static_cast<size_t>(i)];
    // A null record is skipped but still counts towards the page, which then shows fewer tiles.
    if (!item) continue;
    Engine::GameObject* made = Engine::GameObject::Instantiate(*itemTemplate, g->transform(), false);
    made->transform()->SetLocalPosition(Engine::Vector3::zero());
    made->SetActive(true);
    UI_Btn_ChooseItem* tile = made->GetComponent<UI_Btn_ChooseItem>();
    if (!tile) {
      Dbg::LogError("UI_Window_ChooseItem: the item template has no UI_Btn_ChooseItem");
      continue;
    }
    tile->Setup(item, [self](UI_Btn_ChooseItem* pressed) {
      if (self && pressed) self->BtnClicked_OnItemChosen(pressed, pressed->info());
    });
  }
  // The button handlers step the index without checking it, so disabling the buttons at both ends
  // is what keeps paging in range.
  if (Engine::UIButton* next = buttonNext.get()) next->isEnabled = !lastPage;
  if (Engine::UIButton* prev = buttonPrev.get()) prev->isEnabled = pageIndex > 0;
  _currentPageIndex = pageIndex;
  // The layout runs once, after all the page's tiles are in the grid.
  if (g) g->Reposition();
}

void UI_Window_ChooseItem::BtnClicked_OnItemChosen(UI_Btn_ChooseItem* /*button*/, std::shared_ptr<InventoryItemInfo> item) {
  // A choice does not close the window; that is left to the caller's action.
  if (_onChosenAction) _onChosenAction(std::move(item));
}

// --- the tile ---

Engine::MemberTable UI_Btn_ChooseItem::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_Btn_ChooseItem>("UI_Btn_ChooseItem")
      .Field("labelItemName", &UI_Btn_ChooseItem::labelItemName)
      .Method("ButtonClicked", &UI_Btn_ChooseItem::ButtonClicked)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Btn_ChooseItem);

// The record and the callback are not copied, so a tile made from the template is blank until
// Setup.
UI_Btn_ChooseItem::UI_Btn_ChooseItem(const UI_Btn_ChooseItem& other)
    : ManagedBehaviour(other), labelItemName(other.labelItemName) {}

void UI_Btn_ChooseItem::MAwake() {
  ManagedBehaviour::MAwake();
  if (auto* button = gameObject()->GetComponent<Engine::UIButton>()) {
    const Engine::Ref<UI_Btn_ChooseItem> self(this);
    button->onClick.Add([self] {
      if (self) self->ButtonClicked();
    });
  }
}

void UI_Btn_ChooseItem::Setup(std::shared_ptr<InventoryItemInfo> inInfo, Selected onSelected) {
  _info = std::move(inInfo);
  _onSelected = std::move(onSelected);
  if (Engine::UILabel* label = labelItemName.get()) label->text = _info ? ChooseItemTileName(*_info) : std::string();
}

void UI_Btn_ChooseItem::ButtonClicked() {
  // The callback wins and ends the press, so a choice is not reported twice. Without one, the tile
  // looks for a chooser among its parents and does nothing if there is none.
  if (_onSelected) {
    _onSelected(this);
    return;
  }
  if (auto* window = GetComponentInParent<UI_Window_ChooseItem>()) window->BtnClicked_OnItemChosen(this, _info);
}
