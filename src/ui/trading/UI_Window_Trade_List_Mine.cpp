/*
 * Fills the player's own list from a source chosen by the window's mode, and on destruction sends
 * what the slots then hold. The starting list links the two ends: filling writes it, and the
 * commit compares the slots with it by pointer identity to find additions and removals. MyShop and
 * DisplayCase are filled by their setup calls, the other modes by a delayed step after enabling.
 * The mode stored while filling also decides what the commit sends.
 */
#include "ui/trading/UI_Window_Trade_List_Mine.h"

#include <algorithm>
#include <utility>

#include "core/logging/Dbg.h"
#include "core/routines/WaitController.h"
#include "dens/DenAccessoryBehaviour_DisplayCase.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/WidgetKit.h"
#include "data/defs/PurchasableDef.h"
#include "model/DenAccessoryInfo.h"
#include "model/DisplayCaseCatalogItem.h"
#include "model/ItemDefs.h"
#include "model/PurchasedItemInfo.h"
#include "model/TradeItem.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/den/DenStoreItemEntry.h"
#include "net/requests/DenItemXtHandler.h"
#include "net/requests/DenStoreXtHandler.h"
#include "net/requests/TradeXtHandler.h"
#include "ui/trading/UI_Trade_Item.h"
#include "ui/widgets/UI_SimplePageSystem.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"

namespace {

using TradeEntries = std::vector<std::shared_ptr<TradeItem>>;

// Compares pointers, not record ids. An item taken out and put back as a new entry therefore
// counts as one removal and one addition.
bool TradeListHolds(const TradeEntries& list, const std::shared_ptr<TradeItem>& entry) {
  return std::find(list.begin(), list.end(), entry) != list.end();
}

}  // namespace

void UI_Window_Trade_List_Mine::MOnEnable() {
  UI_Window_Trade_List_Base::MOnEnable();
  Engine::Ref<UI_Window_Trade_List_Mine> self(this);
  // The mode is read after the three frames, so a mode set during the wait still counts.
  OV::Waiters::WaitController::DoAfterFrames(3, [self] {
    if (!self) return;
    const UI_Window_Trade* window = self->parentTradeWindow();
    const auto mode = window ? window->mode() : UI_Window_Trade::Mode::TradeListEdit;
    // These modes get their content from the setup calls. In DisplayCase, filling without items
    // would replace the starting list with an empty one.
    if (mode == UI_Window_Trade::Mode::MyShop || mode == UI_Window_Trade::Mode::DisplayCase) return;
    self->Fill(nullptr, nullptr);
  });
}

void UI_Window_Trade_List_Mine::SetupMyShop(const std::shared_ptr<DenStoreItemInfo>& storeInfo,
                                            const std::vector<std::shared_ptr<DenStoreItemEntry>>& listings) {
  if (labelShopName && storeInfo) labelShopName->text = storeInfo->LocalizedName();
  Fill(&listings, nullptr);
}

void UI_Window_Trade_List_Mine::SetupDisplayCase(DenAccessoryBehaviour_DisplayCase* displayCase,
                                                 const std::vector<std::shared_ptr<TradeItem>>& items) {
  // Must be set before the name, because SetDisplayCaseName also writes the name to this case.
  _displayCase = displayCase;
  SetDisplayCaseName(displayCase ? displayCase->displayCaseItemInfo : nullptr);
  if (labelNoItems) labelNoItems->text = ItemDefs::LocalizedString("83777");
  Fill(nullptr, &items);
}

void UI_Window_Trade_List_Mine::SetDisplayCaseName(const std::shared_ptr<DisplayCaseItemInfo>& info) {
  std::string name = info ? info->LocalizedName() : std::string();
  // An unnamed case gets a name built from the player's user name, and that name goes to the case
  // as well as to the label.
  if (name.empty()) {
    const auto me = UserInfo::Me::User();
    name = ItemDefs::LocalizedFormat("83156", {me ? me->GetUserName(true) : std::string()}) +
           ItemDefs::LocalizedString("83098");
  }
  if (_displayCase) _displayCase->SetCaseName(name);
  if (labelShopName) labelShopName->text = name;
}

void UI_Window_Trade_List_Mine::Fill(const std::vector<std::shared_ptr<DenStoreItemEntry>>* listings,
                                     const std::vector<std::shared_ptr<TradeItem>>* displayCaseItems) {
  const UI_Window_Trade* window = parentTradeWindow();
  // Kept for Commit, which runs during destruction and does not ask the window again.
  _tradeWindowMode = window ? window->mode() : UI_Window_Trade::Mode::TradeListEdit;
  const auto me = UserInfo::Me::User();
  if (!me) return Dbg::Log("User info is null ");
  bool haveList = true;
  switch (_tradeWindowMode) {
    case UI_Window_Trade::Mode::DisplayCase:
      _startingList = displayCaseItems ? *displayCaseItems : TradeEntries{};
      break;
    case UI_Window_Trade::Mode::MyShop:
      if (listings) {
        for (const auto& listing : *listings) {
          if (!listing) continue;
          // The cast gives null for a missing Info as well as for one of another type. Such a
          // listing never enters the starting list, so Commit reports it neither as added nor as
          // removed.
          auto record = std::dynamic_pointer_cast<PurchasedItemInfo>(listing->Info);
          if (!record) {
            Dbg::Log("No Data found on DenStoreItemEntry! type : " + InventoryTypeName(listing->ItemType));
            continue;
          }
          auto entry = TradeItem::CreateFromInfo(record, "");
          if (!entry) continue;
          // This link picks the slot's mode below and is what Commit sends for the shop.
          entry->myShopInfo = listing;
          _startingList.push_back(std::move(entry));
        }
      }
      break;
    case UI_Window_Trade::Mode::TradeListEdit:
      // Each item is copied into a new entry, so work in the panel leaves the player's own list
      // alone until Commit.
      _startingList.clear();
      for (const TradeItem& item : me->tradeItems) _startingList.push_back(std::make_shared<TradeItem>(item));
      break;
    default: haveList = false; break;
  }
  if (haveList) {
    ClearSlots();
    int32_t counter = 1000;
    for (const auto& entry : _startingList) {
      // Taken before any skip, so names follow the place in the list: if the second of three
      // entries is skipped, the slots are named "1000" and "998".
      const int32_t number = counter--;
      if (!entry) continue;
      const std::string defId = entry->defId();
      // A missing id is only logged here; the def lookup that follows decides whether the entry
      // gets a slot.
      if (defId.empty() || defId == "-1") {
        auto* named = entry->info ? dynamic_cast<PurchasableDef*>(entry->info->def.get()) : nullptr;
        Dbg::Log("No DEFID found For MyShop Item : " + (named ? named->GetLocalizedName() : std::string()));
      }
      if (!SharedUtils::GetPurchasableDefFromDefID(defId)) {
        Dbg::Log("purchaseDef is NULL for: " + gameObject()->name());
        continue;
      }
      // The listing, not the window's mode, picks the slot mode. MakeSlot is called directly,
      // without limit or tradeable checks, and the counters refresh once after the loop.
      MakeSlot(entry, entry->myShopInfo ? UI_Trade_Item::Mode::Edit_MyShop : UI_Trade_Item::Mode::Edit_TradeList,
               Invariant::ToString(number));
    }
    Loading(false);
  }
  if (simplePageSystem) simplePageSystem->Refresh(true, false);
  RefreshCounters();
}

// Commit still reads the slots after the base's step, so that step must not clear them: an emptied
// grid would be taken as everything removed.
void UI_Window_Trade_List_Mine::MOnDestroy() {
  UI_Window_Trade_List_Base::MOnDestroy();
  Commit();
}

void UI_Window_Trade_List_Mine::Commit() {
  TradeEntries current;
  // Reading the grid's children gives the entries in grid order, which the display case needs for
  // its first item. Without a grid the slot list is used.
  if (Engine::Transform* grid = simplePageSystem ? simplePageSystem->GridTransform() : nullptr) {
    for (int32_t i = 0; i < grid->childCount(); ++i) {
      const auto* slot = grid->GetChild(i)->gameObject()->GetComponent<UI_Trade_Item>();
      if (slot && slot->item()) current.push_back(slot->item());
    }
  } else {
    for (const UI_Trade_Item* slot : tradeItems())
      if (slot->item()) current.push_back(slot->item());
  }
  // A modified entry counts as added even if it was there at the start. Starting with A and B and
  // ending with a modified B and a new C gives removed A and added B and C.
  TradeEntries removed, added;
  for (const auto& entry : _startingList)
    if (!TradeListHolds(current, entry)) removed.push_back(entry);
  for (const auto& entry : current)
    if (!TradeListHolds(_startingList, entry) || entry->modified) added.push_back(entry);
  // Has to follow the comparison, which would otherwise find the new entries already in the
  // starting list.
  for (const auto& entry : added)
    if (!TradeListHolds(_startingList, entry)) _startingList.push_back(entry);
  const auto me = UserInfo::Me::User();
  if (_tradeWindowMode == UI_Window_Trade::Mode::TradeListEdit && me) {
    // Removal goes by record id and type, so it runs before the additions; the other way round it
    // could delete an item just put back under the same id.
    for (const auto& entry : removed)
      if (entry->info) me->RemoveTradeItem(entry->info->invId, entry->type);
    for (const auto& entry : added) me->tradeItems.push_back(*entry);
  }
  // Sends the whole catalog even when nothing changed, and an empty one for an empty grid, so it
  // stands before the test for changes.
  if (_tradeWindowMode == UI_Window_Trade::Mode::DisplayCase) {
    std::vector<DisplayCaseCatalogItem> catalog;
    for (const auto& entry : current) {
      DisplayCaseCatalogItem item;
      item.fromTradeItem(*entry, 0);
      catalog.push_back(item);
    }
    // Only the first entry in grid order is given index 1 here; the check protects front() from an
    // empty catalog.
    if (!catalog.empty()) catalog.front().displayIndex = 1;
    DenItemXtHandler::RequestDisplayCaseSetCatalog(catalog);
    return;
  }
  if (added.empty() && removed.empty()) return;
  // Entries without a listing are left out of both shop lists. Request, Host and Trade2 match
  // neither branch and send nothing.
  if (_tradeWindowMode == UI_Window_Trade::Mode::MyShop) {
    std::vector<std::shared_ptr<DenStoreItemEntry>> updates, removals;
    for (const auto& entry : added)
      if (entry->myShopInfo) updates.push_back(entry->myShopInfo);
    for (const auto& entry : removed)
      if (entry->myShopInfo) removals.push_back(entry->myShopInfo);
    DenStoreXtHandler::UpdateDenStore(std::move(updates), std::move(removals));
  } else if (_tradeWindowMode == UI_Window_Trade::Mode::TradeListEdit) {
    TradeXtHandler::UpdateShowcaseItems(added, removed);
  }
}

KVRT_BUNDLE_COMPONENT(UI_Window_Trade_List_Mine);
