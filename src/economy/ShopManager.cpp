#include "economy/ShopManager.h"

#include <map>
#include <memory>
#include <string>

#include "core/logging/Dbg.h"
#include "data/defs/PurchasableDef.h"
#include "model/UserInfoMe.h"
#include "net/replies/store/StoreMessages.h"
#include "util/InvariantNumber.h"

void ShopManager::OnShoppingCartPurchase(const ShoppingCartPurchaseMessage& message) {
  if (!message.purchaseSuccessful) return;
  for (const auto& update : message.newCurrencyValues) UserInfo::Me::UpdateCurrency(update.newValue, update.type);
  for (const auto& item : message.itemData) {
    auto def = std::dynamic_pointer_cast<PurchasableDef>(item.itemDef);
    if (!def) {
      Dbg::LogError("ShopManager: bought item " + Invariant::ToString(item.invId) + " has no known def");
      continue;
    }
    std::map<int32_t, std::string> customData;
    if (item.customData)
      for (const auto& [key, value] : *item.customData) customData[key] = value;
    UserInfo::Me::AddItemToInventory(def, item.colorIndex, item.invId, false, customData);
  }
}
