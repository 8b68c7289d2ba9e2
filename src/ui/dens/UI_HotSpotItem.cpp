/*
 * Builds an item tile from an inventory record and turns a tap into a covering change, a spawn, a
 * yes/no question or the store popup. Setup has to store a record first; BtnClicked_Item then
 * checks that the tile is ready, and OnReadyTap chooses by window mode, ownership and where the
 * item already stands. _priorHotSpotItemLocation carries the other location from the tap to the
 * coroutine started by the answer. Coroutines and the popup callback hold the tile by Ref, because
 * it can be destroyed while they wait.
 */
#include "ui/dens/UI_HotSpotItem.h"

#include <string>
#include <utility>

#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/DenDefs.h"
#include "dens/DenManager.h"
#include "dens/HotSpotLocation.h"
#include "dens/HotSpotManager.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/WidgetKit.h"
#include "model/PurchasedItemInfo.h"
#include "ui/dens/UI_Window_HotspotMode.h"
#include "ui/framework/KVRTWindow.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/hud/UI_PageSystemPage.h"
#include "ui/inventory/UI_InventoryItem.h"
#include "ui/stores/UI_Popup_StoreItem.h"

Engine::MemberTable UI_HotSpotItem::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_HotSpotItem>("UI_HotSpotItem")
      .Field("inventoryItemScale", &UI_HotSpotItem::inventoryItemScale)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_HotSpotItem);

namespace {

constexpr const char* kStorePopup = "UI_Popup_StoreItem";

}  // namespace

// A null record returns before any field is touched, so the tile keeps what it had.
void UI_HotSpotItem::Setup(UI_PageSystemItem* pageSystemItem, std::shared_ptr<PurchasedItemInfo> record, int32_t index) {
  if (!record) {
    Dbg::LogError("inHotSpotItemInfo is NULL");
    return;
  }
  _pageSystemItem = pageSystemItem;
  hotSpotItemInfo = std::move(record);
  _itemIndex = index;
  // Id 0 already counts as owned; -1 makes a shop tile, which is also given the owned def ids.
  purchased = hotSpotItemInfo->invId >= 0;
  static const std::vector<std::string> none;
  _invItem = UI_InventoryItem::Create(hotSpotItemInfo,
                                      purchased ? UI_InventoryItem::Mode::Inventory : UI_InventoryItem::Mode::Shop,
                                      transform(), inventoryItemScale, "",
                                      purchased ? none : UI_Window_HotspotMode::userItemDefIDs, false, false, false);
  // Moves the button's tween onto the tile's overlay sprite, which exists only after Create.
  if (auto* button = gameObject()->GetComponent<Engine::UIButton>(); button && _invItem && _invItem->spriteOverlay)
    button->tweenTarget = _invItem->spriteOverlay->gameObject();
}

void UI_HotSpotItem::SetCurrent(bool value) {
  if (UI_InventoryItem* tile = _invItem.get()) tile->SetCurrent(value);
}

void UI_HotSpotItem::BtnClicked_Item() {
  UI_InventoryItem* tile = _invItem.get();
  if (!tile || tile->loading()) {
    Dbg::LogError("_invItem not ready");
    return;
  }
  OnReadyTap();
}

void UI_HotSpotItem::OnReadyTap() {
  if (!hotSpotItemInfo) return;
  HotSpotManager* manager = HotSpotManager::instance();
  HotSpotLocation* current = manager ? manager->currentHotSpotLocation.get() : nullptr;
  if (UI_Window_HotspotMode::wallpaperMode) {
    const auto* surface = dynamic_cast<const HotSpotLocationWallpaperFlooring*>(current);
    // The cast gives null both for no current location and for one of another kind, so either ends
    // the tap here.
    if (!surface) return;
    const auto applied = DenManager::GetWallpaperOrFlooringMetaData(*surface);
    const auto& fallback = UI_Window_HotspotMode::defaultWallpaperFlooringInfo;
    // With covering 12 applied, tapping tile 12 puts the default back and tapping tile 15 applies
    // 15. Without a default, tile 12 is simply applied again.
    if (applied.id == hotSpotItemInfo->invId && fallback) DenManager::SetWallpaperOrFlooringMetaData(*surface, fallback, false);
    else DenManager::SetWallpaperOrFlooringMetaData(*surface, hotSpotItemInfo, false);
    return;
  }
  // Cleared first so that a location found by an earlier tap cannot steer this one.
  _priorHotSpotItemLocation = nullptr;
  // Compares inventory ids, not pointers, so two record objects for the same item match.
  const auto holdsThis = [this](const HotSpotLocation* location) {
    const auto& placed = location ? location->currentHotspotItemInfo : nullptr;
    return placed && placed->invId == hotSpotItemInfo->invId;
  };
  // Skipped when the current location holds the item: the prior location then stays null and the
  // tap goes straight to the manager without a question.
  if (manager && !holdsThis(current))
    for (const auto& location : manager->hotSpotLocations)
      if (holdsThis(location.get())) {
        _priorHotSpotItemLocation = location;
        break;
      }
  if (purchased && !_priorHotSpotItemLocation) {
    if (manager) manager->SpawnHotSpotItemInWorld(hotSpotItemInfo, nullptr);
    return;
  }
  if (purchased) {
    auto* def = dynamic_cast<DenAccessoryDef*>(hotSpotItemInfo->def.get());
    if (!def) {
      Dbg::LogError("Def is NULL!");
      return;
    }
    KVRTWindowManager::QueuePopupYesNo(
        LocalizationChartData::Format("34591", {def->GetLocalizedName()}), LocalizationChartData::GetString("34590"),
        [self = Engine::Ref<UI_HotSpotItem>(this)](const std::string& button) {
          if (UI_HotSpotItem* hotSpotTile = self.get()) hotSpotTile->ReplaceHotSpotItemCallback(button);
        });
    return;
  }
  // Has to come before OpenWindow, or a second tap would start another OpenShopItem coroutine.
  if (const KVRTWindow* popup = KVRTWindowManager::GetWindow(kStorePopup); popup && popup->IsOpenOrOpening()) return;
  KVRTWindowManager::OpenWindow(kStorePopup, nullptr);
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(OpenShopItem(Engine::Ref<UI_HotSpotItem>(this)));
}

void UI_HotSpotItem::ReplaceHotSpotItemCallback(const std::string& buttonName) {
  // Any other button name leaves both locations as they are.
  if (buttonName != "btn_yes") return;
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(ReplaceHotSpotItem(Engine::Ref<UI_HotSpotItem>(this)));
}

Engine::Routine UI_HotSpotItem::ReplaceHotSpotItem(Engine::Ref<UI_HotSpotItem> self) {
  HotSpotManager* manager = HotSpotManager::instance();
  HotSpotLocation* prior = self ? self->_priorHotSpotItemLocation.get() : nullptr;
  if (!manager || !prior) co_return;
  // Handing a location the record it already holds takes the item off there; the nullptr in the
  // later call stands for the current location.
  manager->SpawnHotSpotItemInWorld(prior->currentHotspotItemInfo, prior);
  for (int i = 0; i < 3; ++i) co_yield nullptr;
  // Manager and tile are looked up again because either may have gone during the three frames.
  manager = HotSpotManager::instance();
  if (!self || !manager) co_return;
  manager->SpawnHotSpotItemInWorld(self->hotSpotItemInfo, nullptr);
}

Engine::Routine UI_HotSpotItem::OpenShopItem(Engine::Ref<UI_HotSpotItem> self) {
  while (!UI_Popup_StoreItem::instance()) {
    co_yield nullptr;
    if (!self) co_return;
  }
  // Repeats the tile check for the case where the popup already existed and the loop never ran.
  if (!self || !self->hotSpotItemInfo) co_return;
  auto item = std::dynamic_pointer_cast<IPurchasable>(self->hotSpotItemInfo->def);
  UI_Popup_StoreItem::instance()->UpdateWindowPropertiesFromShop("", item, true);
}
