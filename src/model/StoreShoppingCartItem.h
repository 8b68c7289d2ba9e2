#pragma once
// One entry of the store's shopping cart (StoreManager::ShoppingCartItem): the item's
// purchasable def, the store it is bought in, its colour, count and place, and its custom data.
// The purchase request sends a list of them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "util/misc/ItemCustomData.h"

class IPurchasable;

struct StoreShoppingCartItem {
  std::shared_ptr<IPurchasable> purchasableDef;
  std::string storeDefID;
  int32_t colorIndex = 0;
  int32_t itemCount = 1;
  int32_t index = 0;
  std::optional<ItemCustomData> customData;
};
