#pragma once
// Potion requests, to the world extension, outside a sub-room, restarting the keep-alive,
// unsigned: "*pb" (store def id, potion def id), "*pr" (potion inventory id) and "*pu" (potion
// inventory id and the three data naming what it acts on; empty text where unused).
#include <cstdint>
#include <string>

class PotionXtHandler {
 public:
  static void BuyPotion(const std::string& storeDefID, const std::string& potionDefID);
  static void RecyclePotion(int32_t potionInvId);
  static void UsePotion(int32_t potionInvId, const std::string& data1 = {}, const std::string& data2 = {},
                        const std::string& data3 = {});
};
