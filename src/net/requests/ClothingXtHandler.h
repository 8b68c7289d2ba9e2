#pragma once
// Clothing requests, to the world extension in the current room, restarting the keep-alive,
// unsigned. Outfits: "ioa" with the inventory ids in decimal joined by '%' as one parameter, "ior"
// with the outfit's index. Buys: "ib" and "ipb" (store def id, def id, colour index) and "ibc"
// (the same, then the custom data: entry count, each key and value).
#include <cstdint>
#include <string>
#include <vector>

#include "net/requests/BuyRequests.h"

class ClothingXtHandler {
 public:
  static void AddOutfit(const std::vector<int32_t>& invIds);
  static void RemoveOutfit(int32_t index);
  static void RequestClothingBuy(const std::string& storeDefID, const std::string& defID, int32_t colorIndex);
  static void RequestCustomClothingBuy(const std::string& storeDefID, const std::string& defID, int32_t colorIndex,
                                       const ItemCustomData& customData);
  static void RequestPetClothingBuy(const std::string& storeDefID, const std::string& defID, int32_t colorIndex);
};
