#pragma once
// Clothing buy requests: "ib" and "ipb" (store def id, def id, colour index) and "ibc" (the same,
// then the custom data: entry count, each key and value).
#include <cstdint>
#include <string>

#include "net/requests/BuyRequests.h"

class ClothingXtHandler {
 public:
  static void RequestClothingBuy(const std::string& storeDefID, const std::string& defID, int32_t colorIndex);
  static void RequestCustomClothingBuy(const std::string& storeDefID, const std::string& defID, int32_t colorIndex,
                                       const ItemCustomData& customData);
  static void RequestPetClothingBuy(const std::string& storeDefID, const std::string& defID, int32_t colorIndex);
};
