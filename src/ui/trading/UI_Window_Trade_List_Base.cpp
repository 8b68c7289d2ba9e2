/*
 * Keeps a panel's trade slots as references in one list while their objects sit under the page
 * grid. A record that passes the checks becomes a trade entry, the entry gets a slot cloned from
 * the template, and the slot's click leads back here to remove it. Adding and removing both end in
 * a virtual hook that refreshes the counters. In TradeListEdit the start step must run before a
 * record is added, because the maximum is 0 until then and the list counts as full.
 */
#include "ui/trading/UI_Window_Trade_List_Base.h"

#include <utility>

#include "core/routines/WaitController.h"
#include "data/charts/GlobalChartData.h"
#include "data/defs/IPurchasable.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/WidgetKit.h"
#include "model/ItemDefs.h"
#include "model/PurchasedItemInfo.h"
#include "model/TradeItem.h"
#include "model/UserInfoMe.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/trading/UI_Trade2_InventoryCounter.h"
#include "ui/trading/UI_Window_Trade.h"
#include "ui/widgets/UI_SimplePageSystem.h"
#include "util/InvariantNumber.h"

// Copies the template fields only. Slots, running number, cached window and maximum keep their
// defaults, so a cloned panel starts empty and finds its own window and maximum.
UI_Window_Trade_List_Base::UI_Window_Trade_List_Base(const UI_Window_Trade_List_Base& other)
    : ManagedBehaviour(other),
      MaxTradeItemsDefId(other.MaxTradeItemsDefId),
      MaxTradeItemsErrorDefId(other.MaxTradeItemsErrorDefId),
      tradeItemTemplate(other.tradeItemTemplate),
      simplePageSystem(other.simplePageSystem),
      counterInventoryType(other.counterInventoryType),
      groupNoItems(other.groupNoItems),
      labelItemCount(other.labelItemCount),
      groupTrade(other.groupTrade),
      groupMyShop(other.groupMyShop),
      labelShopName(other.labelShopName),
      labelNoItems(other.labelNoItems),
      groupLoading(other.groupLoading) {}

UI_Window_Trade* UI_Window_Trade_List_Base::parentTradeWindow() {
  // Looked up on first use and kept; while no window is found, each call searches the parents
  // again.
  if (!_parentTradeWindow) _parentTradeWindow = gameObject()->GetComponentInParent<UI_Window_Trade>();
  return _parentTradeWindow.get();
}

void UI_Window_Trade_List_Base::MStart() {
  ManagedBehaviour::MStart();
  // If the global is missing the maximum stays 0, and TradeListFull is true even for an empty
  // list, since 0 >= 0.
  if (const auto def = GlobalChartData::GetDefWithDefID(MaxTradeItemsDefId, false)) _maxTradeItems = def->intValue;
  const UI_Window_Trade* window = parentTradeWindow();
  const auto mode = window ? window->mode() : UI_Window_Trade::Mode::TradeListEdit;
  using M = UI_Window_Trade::Mode;
  // The groups are chosen once, here, so the window's mode has to be set before this panel starts.
  // Request, Host and Trade2 leave both groups off.
  if (groupTrade) groupTrade->SetActive(mode == M::TradeListEdit);
  if (groupMyShop) groupMyShop->SetActive(mode == M::MyShop || mode == M::DisplayCase);
}

void UI_Window_Trade_List_Base::MUpdate() {
  ManagedBehaviour::MUpdate();
  // Checked every frame, so code that changes the slot list need not touch this group. The
  // comparison keeps SetActive to the frames where the state really changes.
  if (groupNoItems && groupNoItems->activeSelf() != _tradeItems.empty()) groupNoItems->SetActive(_tradeItems.empty());
}

bool UI_Window_Trade_List_Base::AddTradeItem(const std::shared_ptr<PurchasedItemInfo>& record,
                                             UI_Trade_Item::Mode slotMode) {
  const UI_Window_Trade* window = parentTradeWindow();
  // Only the two edit slot modes are checked, and only when a window is found; any other addition
  // goes straight to creating the entry.
  const bool checked = window && window->mode() == UI_Window_Trade::Mode::TradeListEdit &&
                       (slotMode == UI_Trade_Item::Mode::Edit_TradeList || slotMode == UI_Trade_Item::Mode::Edit);
  if (checked) {
    // Fullness is tested first, so an untradeable item offered to a full list shows only the full
    // message.
    if (TradeListFull()) {
      KVRTWindowManager::QueuePopupOK(ItemDefs::LocalizedString(MaxTradeItemsErrorDefId),
                                      ItemDefs::LocalizedString("18154"));
      return false;
    }
    // A null record, a missing def and a def that is not purchasable all end as a null pointer
    // here and are refused like an untradeable one.
    const auto* def = record ? dynamic_cast<const IPurchasable*>(record->def.get()) : nullptr;
    if (!def || !def->canTrade()) {
      KVRTWindowManager::QueuePopupOK(ItemDefs::LocalizedString("21820"), ItemDefs::LocalizedString("18154"));
      return false;
    }
  }
  auto entry = TradeItem::CreateFromInfo(record, UserInfo::Me::UserName());
  if (!entry) return false;
  AddTradeItem(entry, slotMode, record, nullptr);
  return true;
}

// Returns null without a template, or when the clone carries no UI_Trade_Item; that clone is
// destroyed so that no stray object remains. It calls no hook and refreshes no counter, which is
// left to the caller.
UI_Trade_Item* UI_Window_Trade_List_Base::MakeSlot(const std::shared_ptr<TradeItem>& entry,
                                                   UI_Trade_Item::Mode slotMode, const std::string& name) {
  if (!tradeItemTemplate) return nullptr;
  Engine::GameObject* go = Engine::GameObject::Instantiate(*tradeItemTemplate.get());
  auto* slot = go->GetComponent<UI_Trade_Item>();
  if (!slot) {
    Engine::Object::Destroy(go);
    return nullptr;
  }
  Engine::Transform* t = go->transform();
  // Position, scale and rotation are local to the parent, so they are reset after the slot is
  // placed under the grid.
  if (Engine::Transform* grid = simplePageSystem ? simplePageSystem->GridTransform() : nullptr) t->SetParent(grid, false);
  t->SetLocalPosition(Engine::Vector3{});
  t->SetLocalScale(Engine::Vector3(1, 1, 1));
  t->SetLocalRotation(Engine::Quaternion::identity());
  go->SetName(name);
  if (!go->activeSelf()) go->SetActive(true);
  _tradeItems.emplace_back(slot);
  slot->SetMode(slotMode);
  // The listener holds a Ref and tests it, so a click that arrives after the panel is gone does
  // nothing.
  Engine::Ref<UI_Window_Trade_List_Base> self(this);
  slot->SetListener([self](UI_Trade_Item* clicked) {
    if (self) self->OnTradeItemClicked(clicked);
  });
  slot->SetAssigned(entry);
  return slot;
}

void UI_Window_Trade_List_Base::AddTradeItem(const std::shared_ptr<TradeItem>& entry, UI_Trade_Item::Mode slotMode,
                                             const std::shared_ptr<PurchasedItemInfo>&,
                                             const std::shared_ptr<DenStoreItemEntry>& listing) {
  const UI_Window_Trade* window = parentTradeWindow();
  // Counted down before the name is made: in TradeListEdit the first added slot is "9999" and the
  // next "9998".
  if (window && window->mode() == UI_Window_Trade::Mode::TradeListEdit) --_tradeItemNumber;
  // An entry keeps the listing it already has when none is passed in.
  if (entry && listing) entry->myShopInfo = listing;
  UI_Trade_Item* slot = MakeSlot(entry, slotMode, Invariant::ToString(_tradeItemNumber));
  if (!slot) return;
  // Called once the slot is in the list and holds its entry, so the refreshed counters include it.
  OnTradeItemAdded(slot);
  if (simplePageSystem) simplePageSystem->OnGridReposition();
  Engine::Ref<UI_Window_Trade_List_Base> self(this);
  OV::Waiters::WaitController::DoAfterWait(0.1f, [self] {
    if (self) self->ResetScroll();
  });
}

void UI_Window_Trade_List_Base::RemoveItem(UI_Trade_Item* slot) {
  const TradeItem* wanted = slot ? slot->item().get() : nullptr;
  if (wanted && wanted->info) {
    // Testing before decrementing visits the last index down to 0 and never enters for an empty
    // list. With record ids 7, 9, 7 of one type, a click on the first slot removes index 2.
    for (size_t i = _tradeItems.size(); i-- > 0;) {
      UI_Trade_Item* held = _tradeItems[i].get();
      const TradeItem* entry = held ? held->item().get() : nullptr;
      if (!entry || !entry->info || entry->type != wanted->type || entry->info->invId != wanted->info->invId) continue;
      // The raw pointer was taken before the erase, because afterwards index i no longer names
      // this slot.
      _tradeItems.erase(_tradeItems.begin() + static_cast<std::ptrdiff_t>(i));
      Engine::Object::Destroy(held->gameObject());
      break;
    }
  }
  // The hook gets the caller's slot, not the one found. That slot may have just been passed to
  // Destroy, or may have matched nothing.
  OnTradeItemRemoved(slot);
}

void UI_Window_Trade_List_Base::OnTradeItemClicked(UI_Trade_Item* slot) {
  // A click on a slot without an entry is ignored, so not even the counters refresh.
  if (slot && slot->item()) RemoveItem(slot);
}

void UI_Window_Trade_List_Base::OnTradeItemAdded(UI_Trade_Item*) { RefreshCounters(); }
void UI_Window_Trade_List_Base::OnTradeItemRemoved(UI_Trade_Item*) { RefreshCounters(); }
void UI_Window_Trade_List_Base::ResetScroll() { RefreshCounters(); }

void UI_Window_Trade_List_Base::RefreshCounters() {
  if (counterInventoryType) counterInventoryType->Refresh(tradeItems());
}

void UI_Window_Trade_List_Base::Loading(bool value) {
  if (groupLoading) groupLoading->SetActive(value);
}

// Empties the grid and the references together, without the removal hook; the caller refreshes the
// counters when it has finished.
void UI_Window_Trade_List_Base::ClearSlots() {
  if (simplePageSystem) simplePageSystem->Clear();
  _tradeItems.clear();
}

// Leaves out references that are no longer set, so the result can be shorter than the stored list.
std::vector<UI_Trade_Item*> UI_Window_Trade_List_Base::tradeItems() const {
  std::vector<UI_Trade_Item*> out;
  out.reserve(_tradeItems.size());
  for (const auto& slot : _tradeItems)
    if (slot) out.push_back(slot.get());
  return out;
}

// Lists the same twelve fields as the copy constructor; a new template field has to be added in
// both places.
Engine::MemberTable UI_Window_Trade_List_Base::MakeMemberTable() {
  using P = UI_Window_Trade_List_Base;
  return Engine::MemberTableBuilder<P>("UI_Window_Trade_List_Base")
      .Field("MaxTradeItemsDefId", &P::MaxTradeItemsDefId)
      .Field("MaxTradeItemsErrorDefId", &P::MaxTradeItemsErrorDefId)
      .Field("tradeItemTemplate", &P::tradeItemTemplate)
      .Field("simplePageSystem", &P::simplePageSystem)
      .Field("counterInventoryType", &P::counterInventoryType)
      .Field("groupNoItems", &P::groupNoItems)
      .Field("labelItemCount", &P::labelItemCount)
      .Field("groupTrade", &P::groupTrade)
      .Field("groupMyShop", &P::groupMyShop)
      .Field("labelShopName", &P::labelShopName)
      .Field("labelNoItems", &P::labelNoItems)
      .Field("groupLoading", &P::groupLoading)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Window_Trade_List_Base);
