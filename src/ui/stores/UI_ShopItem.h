#pragma once
// One entry of the shop window's grid: the item tile (Shop mode) built from a record made for the
// item's kind, greyed (100, 100, 100, 100) with the can't-trade mark for a buy-once item already
// owned, and, for membership days sold before the calendar "80028" ends, a purple status badge.
// A press opens the store item popup on the item (left Alt copies the def id instead); a buy-once
// item already owned shows "55841". `UI_ShopItemWindow` is the small item panel filled from a def.
// Keeps the holder, def and index of its last set-up and counts set-ups and refreshes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class IPurchasable;
class PurchasableDef;
class PurchasedItemInfo;
class UI_InventoryItem;
class UI_PageSystemItem;
namespace Engine {
class GameObject;
class UILabel;
class UITexture;
}  // namespace Engine

class UI_ShopItem : public ManagedBehaviour {
  KVRT_TYPE(UI_ShopItem, ManagedBehaviour, "UI_ShopItem")
  KVRT_MEMBERS(UI_ShopItem)

 public:
  UI_ShopItem() = default;
  UI_ShopItem(const UI_ShopItem& other);

  float inventoryItemScale = 1;
  UI_InventoryItem* InvItem() const;
  int32_t itemIndex() const { return _itemIndex; }
  bool purchasedOnce() const { return _purchasedOnce; }

  void Setup(UI_PageSystemItem* holder, std::shared_ptr<PurchasableDef> def, int32_t index);
  void Refresh();
  void Refresh(const std::vector<std::string>& userItemIDs);
  void SetCurrent(bool value);
  void BtnClicked_Item();

  // The record the tile shows for an item of each kind (plain record when its colours are bad).
  static std::shared_ptr<PurchasedItemInfo> RecordFor(const std::shared_ptr<PurchasableDef>& def);

  UI_PageSystemItem* pageSystemItem = nullptr;  // the holder of the last set-up
  std::shared_ptr<PurchasableDef> purchasableDef;
  int32_t setupIndex = -1;
  int32_t setups = 0;
  int32_t refreshes = 0;

 protected:
  void MStart() override;

 private:
  static Engine::Routine OpenPopup(Engine::Ref<UI_ShopItem> entry);
  void BindButton();

  Engine::Ref<UI_InventoryItem> _invItem;
  std::string _storeDefID;
  std::vector<std::string> _userItemIDs;
  int32_t _itemIndex = 0;
  bool _purchasedOnce = false;
  bool buttonBound_ = false;
};

class UI_ShopItemWindow : public ManagedBehaviour {
  KVRT_TYPE(UI_ShopItemWindow, ManagedBehaviour, "UI_ShopItemWindow")

 public:
  UI_ShopItemWindow() = default;
  UI_ShopItemWindow(const UI_ShopItemWindow& other) = default;

  Engine::Ref<Engine::UITexture> iconItem;
  Engine::Ref<Engine::UILabel> labelItemName, labelItemPrice;
  Engine::Ref<Engine::GameObject> groupIsMemberItem, groupIsOnSale, groupIsNew;

  void UpdateWindowPropertiesFromShop(PurchasableDef& def);
  void BtnClicked_Buy() {}
  void BtnClicked_SwapColor() {}
};
