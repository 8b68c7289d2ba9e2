/*
 * Fills one entry of the shop grid, keeps it current and answers presses on it. Setup takes the
 * store id and owned ids from the open shop window, turns the def into a record and has the
 * inventory tile built from that record; later calls work through the tile it keeps. A press
 * passes several checks and then starts a coroutine that opens the store item popup, waits for it
 * to exist and hands it the store id and def. Delayed callbacks and coroutines hold the entry
 * through a ref and fetch it again, because it can be destroyed while they wait.
 */
#include "ui/stores/UI_ShopItem.h"

#include <utility>

#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "core/routines/WaitController.h"
#include "data/features/SocialEventDefs.h"
#include "data/charts/CalendarChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/CalendarDef.h"
#include "data/defs/DenDefs.h"
#include "data/defs/PurchasableDef.h"
#include "engine/BundleTypes.h"
#include "engine/Clipboard.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/UIButtonColor.h"
#include "engine/MemberTableBuilder.h"
#include "engine/WidgetKit.h"
#include "model/ClothingInfo.h"
#include "model/DenAccessoryInfo.h"
#include "model/PurchasedItemInfo.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/hud/UI_PageSystem.h"
#include "ui/hud/UI_PageSystemPage.h"
#include "ui/inventory/UI_InventoryItem.h"
#include "ui/pets/UI_Window_PetShop.h"
#include "ui/stores/UI_Popup_StoreItem.h"
#include "ui/stores/UI_Shop.h"
#include "util/SharedUtils.h"
#include "util/core/DateUtils.h"

namespace {

constexpr const char* kShopItemMembershipCalendar = "80028";
// Upper limit in days for the status badge: with 50 days left it stays off, with 49 it goes on.
constexpr int32_t kShopItemMembershipDays = 50;

// Turns channels of 0 to 255 into the 0 to 1 floats the engine's colours use, so 100 becomes about
// 0.39 and 255 becomes 1.
Engine::Color ShopItemRgba(int r, int g, int b, int a) {
  return Engine::Color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
                       static_cast<float>(a) / 255.0f);
}

// The colour ids of the def's first colour set; false (and a logged error) when it holds fewer
// than four.
bool FirstColorSet(const std::vector<std::vector<std::string>>& sets, const std::string& what, const std::string& name,
                   std::vector<std::string>& colors) {
  // Callers index entries 0 to 3 without looking again, so a shorter set has to be refused here.
  // `colors` is left untouched in that case.
  if (sets.empty() || sets.front().size() < 4) {
    Dbg::LogError(what + name);
    return false;
  }
  colors = sets.front();
  return true;
}

}  // namespace

Engine::MemberTable UI_ShopItem::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_ShopItem>("UI_ShopItem")
      .Field("inventoryItemScale", &UI_ShopItem::inventoryItemScale)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_ShopItem);

// Takes over the tile scale alone. Tile, def, counters and the button flag start from their
// defaults, so a copied entry builds its own tile and binds its own button.
UI_ShopItem::UI_ShopItem(const UI_ShopItem& other) : ManagedBehaviour(other), inventoryItemScale(other.inventoryItemScale) {}

UI_InventoryItem* UI_ShopItem::InvItem() const { return _invItem.get(); }

// Tries clothing first, then den accessories; a def of another kind gets the plain record. A null
// def gives a null record, and Setup then builds no tile.
std::shared_ptr<PurchasedItemInfo> UI_ShopItem::RecordFor(const std::shared_ptr<PurchasableDef>& def) {
  if (!def) return nullptr;
  std::vector<std::string> colors;
  if (const auto clothing = std::dynamic_pointer_cast<AvatarAccessoryDef>(def)) {
    if (FirstColorSet(clothing->colorDefIDs, "!!!!! Bad Color Data on AvatarAccessory: ", clothing->defName, colors))
      return std::make_shared<ClothingInfo>(def, colors[0], colors[1], colors[2], colors[3]);
    return std::make_shared<PurchasedItemInfo>(def);
  }
  if (const auto den = std::dynamic_pointer_cast<DenAccessoryDef>(def)) {
    if (FirstColorSet(den->colorDefIDs, "!!!!! Bad Color Data on DenAccessory ", den->defName, colors)) {
      // A null result here also drops to the plain record below, so bad colours and a failed
      // creation end the same way.
      if (auto record = DenAccessoryInfo::Create(def)) {
        record->SetColors(colors[0], colors[1], colors[2], colors[3]);
        return record;
      }
    }
    return std::make_shared<PurchasedItemInfo>(def);
  }
  return std::make_shared<PurchasedItemInfo>(def);
}

// The order matters: the owned ids must be copied from the window before the tile is created,
// since they are passed to it, and the tile must exist before its overlay can be coloured.
void UI_ShopItem::Setup(UI_PageSystemItem* holder, std::shared_ptr<PurchasableDef> def, int32_t index) {
  pageSystemItem = holder;
  purchasableDef = std::move(def);
  setupIndex = index;
  _itemIndex = index;
  ++setups;
  // 1. The owning window's store id and owned ids.
  if (UI_Shop* shop = UI_Shop::instance()) {
    // Kept as a copy because OpenPopup needs the store id later, after the press.
    _storeDefID = shop->storeDefID;
    _userItemIDs = shop->userItemDefIDs;
  }
  BindButton();
  // 2. The tile, from a record made for the item's kind.
  const auto record = RecordFor(purchasableDef);
  if (record) {
    _invItem = UI_InventoryItem::Create(record, UI_InventoryItem::Mode::Shop, transform(), inventoryItemScale, "",
                                        _userItemIDs, false, false, false);
  }
  // 3. The button colours the tile's overlay; buy-once items already owned are greyed.
  auto* button = gameObject()->GetComponent<Engine::UIButton>();
  UI_InventoryItem* shown = _invItem.get();
  // Points the button's colour tween at the tile's overlay, which did not exist until the tile was
  // created just above.
  if (button && shown && shown->spriteOverlay) button->tweenTarget = shown->spriteOverlay->gameObject();
  if (purchasableDef && purchasableDef->purchaseOnce) {
    _purchasedOnce = SharedUtils::HasPurchasedItem(purchasableDef.get());
    if (_purchasedOnce && shown) {
      const Engine::Color grey = ShopItemRgba(100, 100, 100, 100);
      // With a UIButtonColor present the grey goes in as its default colour; without one it is
      // written straight to the overlay sprite.
      if (auto* colors = gameObject()->GetComponent<Engine::UIButtonColor>()) {
        colors->defaultColor = grey;
        colors->UpdateColor(true);
      } else if (shown->spriteOverlay) {
        shown->spriteOverlay->color = grey;
      }
      if (shown->groupCantTrade) shown->groupCantTrade->SetActive(true);
    }
  }
  // 4. Membership days close to the end of their calendar.
  if (std::dynamic_pointer_cast<PackStatusDef>(purchasableDef) && purchasableDef->IsAvailableToBuy()) {
    // The callback runs a frame later, so it captures a ref rather than `this` and gives up if the
    // entry or its tile has gone by then.
    const Engine::Ref<UI_ShopItem> self(this);
    OV::Waiters::WaitController::DoAfterFrames(1, [self] {
      UI_ShopItem* entry = self.get();
      UI_InventoryItem* tile = entry ? entry->_invItem.get() : nullptr;
      if (!tile) return;
      const auto calendar = CalendarChartData::GetDefWithDefID(kShopItemMembershipCalendar, false);
      if (!calendar) return;
      const TimeSpan left = DateUtils::GetTimeToDate(calendar->RangeEnd());
      if (left.TotalDays() >= kShopItemMembershipDays) return;
      if (tile->status.groupStatus) tile->status.groupStatus->SetActive(true);
      if (tile->status.spriteStoreStatusBG) tile->status.spriteStoreStatusBG->color = ShopItemRgba(150, 9, 255, 255);
      if (tile->status.labelStoreStatus) {
        tile->status.labelStoreStatus->color = Engine::Color::white();
        tile->status.labelStoreStatus->text = DateUtils::GetTimeLeftString(left);
      }
    });
  }
}

void UI_ShopItem::Refresh() {
  ++refreshes;
  // A buy-once item that has been used leaves the grid altogether: it is taken out of the page
  // data and the pages are refreshed. Nothing of this entry is touched after that refresh.
  if (purchasableDef && purchasableDef->purchaseOnce && purchasableDef->GetUserVarUsed()) {
    if (pageSystemItem && pageSystemItem->pageSystemPage() && pageSystemItem->pageSystemPage()->pageSystemInfo) {
      const auto info = pageSystemItem->pageSystemPage()->pageSystemInfo;
      info->RemoveItem(purchasableDef);
      info->Refresh();
    }
    return;
  }
  if (UI_InventoryItem* tile = _invItem.get()) {
    tile->Refresh();
    Dbg::Log("#Store# Shop entry " + purchasableDef->defName + " owned " + std::to_string(tile->numOwned()));
  }
}

void UI_ShopItem::Refresh(const std::vector<std::string>& userItemIDs) {
  _userItemIDs = userItemIDs;
  Refresh();
}

void UI_ShopItem::SetCurrent(bool value) {
  if (UI_InventoryItem* tile = _invItem.get()) tile->SetCurrent(value);
}

// Reached from both Setup and MStart, whichever comes first. The flag stops a second handler,
// which would run BtnClicked_Item twice per press, and it is set after the button is found so that
// an early call without one can be repeated.
void UI_ShopItem::BindButton() {
  if (buttonBound_) return;
  auto* button = gameObject()->GetComponent<Engine::UIButton>();
  if (!button) return;
  buttonBound_ = true;
  const Engine::Ref<UI_ShopItem> self(this);
  button->onClick.Add([self] {
    if (UI_ShopItem* entry = self.get()) entry->BtnClicked_Item();
  });
}

void UI_ShopItem::MStart() {
  ManagedBehaviour::MStart();
  BindButton();
}

void UI_ShopItem::BtnClicked_Item() {
  UI_InventoryItem* tile = _invItem.get();
  // Presses are ignored until the tile has finished loading.
  if (!tile || tile->loading() || !purchasableDef) return;
  if (Engine::Input::GetKey("left alt")) {
    Engine::Clipboard::SetText(purchasableDef->defID);
    return;
  }
  // Pets go to the pet shop window when it exists; otherwise they carry on to the normal popup
  // below.
  if (purchasableDef->ItemType() == InventoryType::Pet) {
    if (UI_Window_PetShop* shop = UI_Window_PetShop::instance()) {
      shop->SpawnSelectedPet(purchasableDef);
      return;
    }
    Dbg::Log("UI_Window_PetShop.instance is NULL -- opening normal shop");
  }
  const KVRTWindow* popup = KVRTWindowManager::GetWindow(UI_Popup_StoreItem::_windowId);
  // Together with the instance test below, this keeps a quick second press from opening another
  // popup while the first is still on its way.
  if (popup && popup->IsOpenOrOpening()) return;
  if (UI_Popup_StoreItem::instance()) return;
  if (GCR* gcr = GCR::instance()) gcr->StartCoroutine(OpenPopup(this));
}

// The ref is taken by value so that it lives in the coroutine's frame across the yields.
Engine::Routine UI_ShopItem::OpenPopup(Engine::Ref<UI_ShopItem> entry) {
  UI_ShopItem* e = entry.get();
  if (!e) co_return;
  if (e->_purchasedOnce) {
    KVRTWindowManager::QueuePopupOK("55841");
    co_return;
  }
  GCR* gcr = GCR::instance();
  if (!gcr) co_return;
  gcr->StartCoroutine(KVRTWindowManager::OpenBundledWindow(UI_Popup_StoreItem::_windowId, nullptr,
                                                           &KVRTWindowManager::FindWindowOf<UI_Popup_StoreItem>));
  // The window opens in its own coroutine, so this one polls once per frame. Counting starts at 0
  // and stops above 600, which gives 601 waits, roughly ten seconds at 60 frames per second.
  for (int frames = 0; !UI_Popup_StoreItem::instance(); ++frames) {
    if (frames > 600) co_return;  // the popup never came
    co_yield nullptr;
  }
  // The entry may have been destroyed during the wait, so the pointer from before the yields must
  // not be reused.
  e = entry.get();
  if (!e) co_return;
  UI_Popup_StoreItem::instance()->UpdateWindowPropertiesFromShop(e->_storeDefID, e->purchasableDef, true);
}

void UI_ShopItemWindow::UpdateWindowPropertiesFromShop(PurchasableDef& def) {
  if (labelItemName) labelItemName->text = def.GetLocalizedName();
  if (labelItemPrice) labelItemPrice->text = SharedUtils::FormatNumber(def.GetCost());
  auto show = [](const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
  };
  // The new and sale cases each set both badges, so a panel filled again for another def does not
  // keep the opposite badge.
  switch (def.GetStoreStatus()) {
    case PurchasableDefStatus::New:
      show(groupIsNew, true);
      show(groupIsOnSale, false);
      break;
    case PurchasableDefStatus::OnSale:
      show(groupIsOnSale, true);
      show(groupIsNew, false);
      break;
    case PurchasableDefStatus::Clearance: break;
    default:
      show(groupIsNew, false);
      show(groupIsOnSale, false);
      break;
  }
  show(groupIsMemberItem, false);
}
