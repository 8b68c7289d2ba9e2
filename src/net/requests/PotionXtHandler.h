#pragma once
// Potion buy request "*pb": store def id, potion def id.
#include <string>

class PotionXtHandler {
 public:
  static void BuyPotion(const std::string& storeDefID, const std::string& potionDefID);
};
