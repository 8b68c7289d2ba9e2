#include "net/requests/PotionXtHandler.h"

#include "net/requests/BuyRequests.h"

void PotionXtHandler::BuyPotion(const std::string& storeDefID, const std::string& potionDefID) {
  BuyRequests::Send("*pb", {storeDefID, potionDefID});
}
