#pragma once
// A trade slot, least form: the slot's owned record, its purchasable entry and the trade item
// it shows, and its item tile.
#include <memory>

#include "core/SceneBehaviour.h"
#include "engine/Object.h"
#include "model/PurchasedItemInfo.h"
#include "model/TradeItem.h"

class IPurchasable;
class UI_InventoryItem;

class UI_Trade_Item : public SceneBehaviour {
  KVRT_TYPE(UI_Trade_Item, SceneBehaviour, "UI_Trade_Item")

 public:
  UI_Trade_Item() = default;
  UI_Trade_Item(const UI_Trade_Item& other) = default;

  std::shared_ptr<PurchasedItemInfo> purchasedItemInfo;
  std::shared_ptr<IPurchasable> def;
  std::shared_ptr<TradeItem> item;
  Engine::Ref<UI_InventoryItem> invItem;
};
