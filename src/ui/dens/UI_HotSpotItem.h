#pragma once
// One tile of the hot-spot window: an owned (inventory id 0 or more) or shop item drawn by the
// shared item tile. A tap in wallpaper mode puts the tile's covering on the current location, or
// the window's default when the tile's covering is the one applied. Otherwise an owned item is
// placed at the current location or taken off it (the hot-spot manager's rule); an owned item
// standing at another location asks first (title "34590", message "34591" with its name) and on
// yes is taken off there and, three frames later, placed here. An item not owned opens the store
// item popup on it, unless that popup is already open.
#include <cstdint>
#include <memory>
#include <string>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class HotSpotLocation;
class PurchasedItemInfo;
class UI_InventoryItem;
class UI_PageSystemItem;

class UI_HotSpotItem final : public ManagedBehaviour {
  KVRT_TYPE(UI_HotSpotItem, ManagedBehaviour, "UI_HotSpotItem")
  KVRT_MEMBERS(UI_HotSpotItem)

 public:
  UI_HotSpotItem() = default;
  UI_HotSpotItem(const UI_HotSpotItem& other) : ManagedBehaviour(other), inventoryItemScale(other.inventoryItemScale) {}

  float inventoryItemScale = 1;
  std::shared_ptr<PurchasedItemInfo> hotSpotItemInfo;
  bool purchased = false;
  UI_InventoryItem* InvItem() const { return _invItem.get(); }
  int32_t itemIndex() const { return _itemIndex; }
  HotSpotLocation* priorHotSpotItemLocation() const { return _priorHotSpotItemLocation.get(); }

  void Setup(UI_PageSystemItem* pageSystemItem, std::shared_ptr<PurchasedItemInfo> record, int32_t index);
  // Logs "_invItem not ready" while the item tile is missing or loading; else OnReadyTap.
  void BtnClicked_Item();
  void OnReadyTap();
  void SetCurrent(bool value);
  void ReplaceHotSpotItemCallback(const std::string& buttonName);

 private:
  static Engine::Routine ReplaceHotSpotItem(Engine::Ref<UI_HotSpotItem> self);
  static Engine::Routine OpenShopItem(Engine::Ref<UI_HotSpotItem> self);
  Engine::Ref<UI_InventoryItem> _invItem;
  int32_t _itemIndex = 0;
  Engine::Ref<UI_PageSystemItem> _pageSystemItem;
  Engine::Ref<HotSpotLocation> _priorHotSpotItemLocation;
};
