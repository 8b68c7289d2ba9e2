#pragma once
// Exchange-shop buy request "esb": shop entry def id, shop def id, colour index text, the count of
// inventory ids (empty text without a list) and the ids, then the custom data (count, "0" without
// any, then each key and value).
#include <cstdint>
#include <string>

#include "net/requests/BuyRequests.h"
#include <vector>

class ShopXtHandler {
 public:
  static void RequestExchangeShopBuy(const std::string& shopDefID, const std::string& shopEntryDefID,
                                     const std::string& colorIndex, const std::vector<int32_t>* invIds,
                                     const ItemCustomData* customData);
};
