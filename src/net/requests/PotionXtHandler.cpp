/*
 * Turns each potion call into one BuyRequests::Send with a command and its parameters in a fixed
 * order, keeping no state and returning nothing to the caller.
 */
#include "net/requests/PotionXtHandler.h"

#include "net/requests/BuyRequests.h"
#include "util/InvariantNumber.h"

void PotionXtHandler::BuyPotion(const std::string& storeDefID, const std::string& potionDefID) {
  BuyRequests::Send("*pb", {storeDefID, potionDefID});
}

void PotionXtHandler::RecyclePotion(int32_t potionInvId) {
  BuyRequests::Send("*pr", {Invariant::ToString(potionInvId)});
}

void PotionXtHandler::UsePotion(int32_t potionInvId, const std::string& data1, const std::string& data2,
                                const std::string& data3) {
  // All four parameters go every time, so an unused datum still holds its place as empty text.
  BuyRequests::Send("*pu", {Invariant::ToString(potionInvId), data1, data2, data3});
}
