#pragma once
// A trade slot, least form: the slot's owned record, its purchasable entry and the trade item
// it shows, and its item tile; the index, holder and mode of each set-up as a paged-list tile.
#include <memory>

#include "core/SceneBehaviour.h"
#include "engine/Object.h"
#include "model/PurchasedItemInfo.h"
#include "model/TradeItem.h"

class IPurchasable;
class UI_InventoryItem;
class UI_PageSystemItem;

class UI_Trade_Item : public SceneBehaviour {
  KVRT_TYPE(UI_Trade_Item, SceneBehaviour, "UI_Trade_Item")

 public:
  UI_Trade_Item() = default;
  UI_Trade_Item(const UI_Trade_Item& other) = default;

  void Setup(std::shared_ptr<PurchasedItemInfo> record, int32_t index, UI_PageSystemItem* holder, int32_t mode) {
    purchasedItemInfo = std::move(record);
    setupIndex = index;
    pageSystemItem = holder;
    setupMode = mode;
    ++setups;
  }

  std::shared_ptr<PurchasedItemInfo> purchasedItemInfo;
  std::shared_ptr<IPurchasable> def;
  std::shared_ptr<TradeItem> item;
  Engine::Ref<UI_InventoryItem> invItem;
  UI_PageSystemItem* pageSystemItem = nullptr;  // the holder of the last set-up
  int32_t setupIndex = -1;
  int32_t setupMode = 0;
  int32_t setups = 0;
};
