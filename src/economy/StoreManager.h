#pragma once
// The store's record factory and its cart entry, least form: an accessory record of a def in its
// first colour set; a cart entry names the item, its store, colour, count, position and custom
// data (none when the item has no table).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "util/misc/ItemCustomData.h"

class BaseDef;
class ClothingInfo;
class IPurchasable;

// StoreManager::ShoppingCartItem; named at namespace level so that the request layer can take a
// list of them without this header.
struct StoreShoppingCartItem {
  std::shared_ptr<IPurchasable> purchasableDef;
  std::string storeDefID;
  int32_t colorIndex = 0;
  int32_t itemCount = 1;
  int32_t index = 0;
  std::optional<ItemCustomData> customData;
};

class StoreManager {
 public:
  using ShoppingCartItem = StoreShoppingCartItem;

  static std::shared_ptr<ClothingInfo> GetAvatarAccessoryInfo(const std::shared_ptr<BaseDef>& accessoryDef);
};
