/*
 * Runs one trade slot: it keeps the entry, its record and its def together, builds the item tile
 * for them and routes clicks. An entry arrives through Setup, for slots of a paged grid, or
 * through SetAssigned; both lead to MakeTile, which reads the current mode and scale, so these
 * must be set beforehand. A click passes the tradability check, then goes to the price editor in
 * Edit_MyShop or else to the installed action. An edited price comes back through OnPriceEdit into
 * both entry and tile.
 */
#include "ui/trading/UI_Trade_Item.h"

#include <utility>

#include "data/defs/PurchasableDef.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/WidgetKit.h"
#include "model/ItemDefs.h"
#include "model/PurchasedItemInfo.h"
#include "model/TradeItem.h"
#include "model/UserInfoMe.h"
#include "net/replies/den/DenStoreItemEntry.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/hud/UI_PageSystem.h"
#include "ui/hud/UI_PageSystemPage.h"
#include "ui/inventory/UI_InventoryItem.h"
#include "ui/trading/UI_Window_Trade.h"
#include "ui/trading/UI_Window_MyShop_SetPrice.h"
#include "util/InvariantNumber.h"
#include "util/CoreSceneObjectExtensions.h"
#include "util/SharedUtils.h"

// Copies the template fields only. Entry, tile, mode and click actions start at their defaults;
// with a shared tile reference, the copy's first MakeTile would destroy the original's tile.
UI_Trade_Item::UI_Trade_Item(const UI_Trade_Item& other)
    : ManagedBehaviour(other),
      inventoryItemScale(other.inventoryItemScale),
      spriteCloseIcon(other.spriteCloseIcon),
      groupAssigned(other.groupAssigned),
      groupUnasssigned(other.groupUnasssigned),
      groupPreviewButton(other.groupPreviewButton),
      groupEditButton(other.groupEditButton),
      countdown(other.countdown) {}

void UI_Trade_Item::ShowSlotObject(const Engine::Ref<Engine::GameObject>& object, bool on) {
  if (object && object->activeSelf() != on) object->SetActive(on);
}

// A button on the slot itself wins over one among its children, where inactive ones are searched
// too. The click handler holds a Ref, so a click after the slot's destruction does nothing.
void UI_Trade_Item::MAwake() {
  ManagedBehaviour::MAwake();
  _button = gameObject()->GetComponent<Engine::UIButton>();
  if (!_button) _button = gameObject()->GetComponentInChildren<Engine::UIButton>(true);
  if (_button)
    _button->onClick.Add([self = Engine::Ref<UI_Trade_Item>(this)] {
      if (UI_Trade_Item* slot = self.get()) slot->BtnClicked_Item();
    });
}

// The trade window is reached through holder, page and page system info, and any of these may be
// null. _mode is written before SetAssigned because the tile depends on it.
void UI_Trade_Item::Setup(std::shared_ptr<PurchasedItemInfo> record, int32_t inIndex, UI_PageSystemItem* holder,
                          int32_t inMode) {
  purchasedItemInfo = std::move(record);
  // The cast gives null when the record's def is not purchasable; def is then null and the click
  // check for tradability does not apply.
  def = purchasedItemInfo ? std::dynamic_pointer_cast<IPurchasable>(purchasedItemInfo->def) : nullptr;
  pageSystemItem = holder;
  _mode = static_cast<Mode>(inMode);
  index = inIndex;
  const UI_PageSystemPage* page = holder ? holder->pageSystemPage() : nullptr;
  KVRTWindow* owner = page && page->pageSystemInfo ? page->pageSystemInfo->tradeWindow.get() : nullptr;
  _tradeWindow = dynamic_cast<UI_Window_Trade*>(owner);
  if (_tradeWindow) {
    Engine::Ref<UI_Window_Trade> window = _tradeWindow;
    _onClickEvent = [window](UI_Trade_Item* slot) {
      if (window) window->OnItemSelected(slot);
    };
  }
  SetAssigned(TradeItem::CreateFromInfo(purchasedItemInfo, UserInfo::Me::UserName()));
}

// Replaces entry, record and def together so they never describe different items. A null entry
// clears all three, which SetAssigned(nullptr) does not do.
void UI_Trade_Item::SetItem(std::shared_ptr<TradeItem> entry) {
  _item = std::move(entry);
  purchasedItemInfo = _item ? _item->info : nullptr;
  def = purchasedItemInfo ? std::dynamic_pointer_cast<IPurchasable>(purchasedItemInfo->def) : nullptr;
}

// _mode is stored first because SetModeEdit compares it to decide on the price button. An existing
// tile is not rebuilt here; it keeps the look of the earlier mode until SetAssigned runs again.
void UI_Trade_Item::SetMode(Mode value) {
  _mode = value;
  SetModeNoButton(value == Mode::NoButton);
  SetModeEdit(value == Mode::Edit);
  SetModeEdit(value == Mode::Edit_MyShop);
}

void UI_Trade_Item::SetModeNoButton(bool value) {
  // Before MAwake has found a button this does nothing, and MAwake does not apply the mode
  // afterwards.
  if (!_button) return;
  if (value && _button->isEnabled) _button->isEnabled = false;
  else if (!value && !_button->isEnabled) _button->isEnabled = true;
}

void UI_Trade_Item::SetModeEdit(bool value) {
  ShowSlotObject(spriteCloseIcon, value);
  ShowSlotObject(groupEditButton, value && _mode == Mode::Edit_MyShop);
  // Leaving an edit mode hides the countdown; entering one does not show it.
  if (!value) ShowSlotObject(countdown, false);
}

// With a null entry and an entry already held, the tile is rebuilt from the held one, which picks
// up a changed mode or scale. The empty look appears only in Request mode; in other modes a slot
// without an entry shows neither group.
void UI_Trade_Item::SetAssigned(std::shared_ptr<TradeItem> entry) {
  if (entry) SetItem(std::move(entry));
  if (_item) MakeTile();
  ShowSlotObject(groupAssigned, _item != nullptr);
  ShowSlotObject(groupUnasssigned, _item == nullptr && _mode == Mode::Request);
}

// Needs a non-null _item, which SetAssigned checks. The previous tile is destroyed first, so the
// slot holds at most one. Edit_MyShop without a listing falls through to the ordinary Trade tile.
void UI_Trade_Item::MakeTile() {
  if (_invItem) Engine::Object::Destroy(_invItem->gameObject());
  const std::vector<std::string> noIds;
  if (_mode == Mode::Edit_MyShop && _item->myShopInfo) {
    // The listing stands for the def here: its record and its item's def.
    purchasedItemInfo = std::dynamic_pointer_cast<PurchasedItemInfo>(_item->myShopInfo->Info);
    def = _item->myShopInfo->sharedPurchasableDef();
    _invItem = UI_InventoryItem::Create(purchasedItemInfo, UI_InventoryItem::Mode::MyShop, transform(),
                                        inventoryItemScale, _item->ownerUsername, noIds, false, false, false);
    if (_invItem) _invItem->myShopInfo = _item->myShopInfo;
  } else {
    const auto tileMode =
        _mode == Mode::Edit_TradeList ? UI_InventoryItem::Mode::TradeList : UI_InventoryItem::Mode::Trade;
    _invItem = UI_InventoryItem::Create(_item->info, tileMode, transform(), inventoryItemScale, _item->ownerUsername,
                                        noIds, false, false, false);
  }
  if (!_invItem) return;
  // The button's tween acts on the new tile's background; the earlier target went away with the
  // old tile.
  if (_button && _invItem->background) _button->tweenTarget = _invItem->background->gameObject();
  // The tile and its children take the slot's layer, so they are drawn by the same camera as the
  // slot.
  CoreSceneObjectExtensions::SetLayerRecursively(_invItem->gameObject(), gameObject()->layer());
  _invItem->SetWidgetSize();
  if (_mode == Mode::Edit_MyShop && _item->myShopInfo && _invItem->labelItemPrice)
    _invItem->labelItemPrice->text = Invariant::ToString(_item->myShopInfo->Cost);
}

UI_InventoryItem* UI_Trade_Item::invItem() const { return _invItem.get(); }
UI_Window_Trade* UI_Trade_Item::tradeWindow() const { return _tradeWindow.get(); }

// The former tile is not destroyed here, but the slot does take charge of the new one: the next
// MakeTile destroys it.
void UI_Trade_Item::SetInvItem(UI_InventoryItem* tile) { _invItem = tile; }

void UI_Trade_Item::TogglePreviewButton(bool show) { ShowSlotObject(groupPreviewButton, show); }

void UI_Trade_Item::BtnClicked_Item() {
  if (!purchasedItemInfo) return;
  // The refusal applies only while the slot holds no entry; with an entry, even a def that cannot
  // be traded goes on to the action below.
  if (def && !def->canTrade() && !_item) {
    const auto* trade = UI_Window_Trade::instance();
    const bool displayCase = trade && trade->mode() == UI_Window_Trade::Mode::DisplayCase;
    KVRTWindowManager::QueuePopupOK(ItemDefs::LocalizedString(displayCase ? "89087" : "26657"),
                                    ItemDefs::LocalizedString(displayCase ? "18154" : "17640"));
    return;
  }
  // This comes before the installed action, so a listener set with SetListener is not called in
  // Edit_MyShop.
  if (_mode == Mode::Edit_MyShop) return BtnClicked_EditPrice();
  if (_onClickEvent) _onClickEvent(this);
}

// The price result may arrive after the slot is gone; the Ref then drops it.
void UI_Trade_Item::BtnClicked_EditPrice() {
  Engine::Ref<UI_Trade_Item> self(this);
  UI_Window_MyShop_SetPrice::EditItemPrice(this, [self](const std::shared_ptr<DenStoreItemEntry>& listing) {
    if (self) self->OnPriceEdit(listing);
  });
}

// An installed remove action replaces all of the default handling. Otherwise a shop slot first
// goes back to Edit, because BtnClicked_Item would open the price editor while the mode is still
// Edit_MyShop; after the change the click reaches _onClickEvent.
void UI_Trade_Item::BtnClicked_Remove() {
  if (_onRemoveButtonClickEvent) return _onRemoveButtonClickEvent(this);
  if (_mode == Mode::Edit_MyShop) {
    if (_invItem) _invItem->myShopInfo.reset();
    SetMode(Mode::Edit);
  }
  BtnClicked_Item();
}

void UI_Trade_Item::BtnClicked_PreviewItem() { SharedUtils::PreviewItem(this); }

// The entry is updated even when there is no tile to refresh, so the new price is kept. The
// existing tile is refreshed in place instead of being rebuilt through MakeTile.
void UI_Trade_Item::OnPriceEdit(const std::shared_ptr<DenStoreItemEntry>& listing) {
  if (!_item) return;
  _item->myShopInfo = listing;
  _item->modified = true;
  if (!_invItem) return;
  _invItem->myShopInfo = listing;
  _invItem->Refresh();
}

// Lists the same seven template fields that the copy constructor copies.
Engine::MemberTable UI_Trade_Item::MakeMemberTable() {
  using S = UI_Trade_Item;
  return Engine::MemberTableBuilder<S>("UI_Trade_Item")
      .Field("inventoryItemScale", &S::inventoryItemScale)
      .Field("spriteCloseIcon", &S::spriteCloseIcon)
      .Field("groupAssigned", &S::groupAssigned)
      .Field("groupUnasssigned", &S::groupUnasssigned)
      .Field("groupPreviewButton", &S::groupPreviewButton)
      .Field("groupEditButton", &S::groupEditButton)
      .Field("countdown", &S::countdown)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Trade_Item);
