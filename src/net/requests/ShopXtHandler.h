#pragma once
// Store requests paid with in-game currencies: currency exchange, inventory slot increase,
// bundle, exchange-shop purchase and shopping-cart checkout. World extension, outside a sub-room,
// restarting the keep-alive; only the checkout is signed. Custom data goes as its entry count,
// then each key and value in insertion order ("0" for none). A custom-data value holding '%'
// (the field separator) refuses the request, logged, since it would shift every later field.
#include <cstdint>
#include <string>
#include <vector>

#include "data/defs/PurchasableEnums.h"
#include "net/requests/BuyRequests.h"

struct StoreShoppingCartItem;  // StoreManager::ShoppingCartItem

class ShopXtHandler {
 public:
  struct ShoppingCartItem {
    std::string defId;
    int32_t count = 0;
    int32_t colorIndex = 0;
  };

  static void RequestCurrencyExchange(int32_t exchangeDefId);
  static void RequestInventorySlotIncrease(InventoryType type);
  static void RequestBundleBuy(const std::string& bundleDefId, int32_t colorIndex);
  // "esb": shop entry def id, shop def id, colour index text, the count of inventory ids (empty
  // text without a list) and the ids, then the custom data.
  static void RequestExchangeShopBuy(const std::string& shopDefID, const std::string& shopEntryDefID,
                                     const std::string& colorIndex, const std::vector<int32_t>* invIds,
                                     const ItemCustomData* customData);
  // "$sc", signed: store def id, the entry count, per entry its shared def id, count, colour
  // index and custom data.
  static void RequestShoppingCartPurchase(const std::vector<StoreShoppingCartItem>& cartItems,
                                          const std::string& storeDefID);
};
