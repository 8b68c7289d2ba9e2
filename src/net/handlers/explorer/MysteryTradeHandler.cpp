/*
 * Relays the offer, item list and claim payloads to CoreMessageManager without a key, so listeners
 * tell them apart by payload type. No state is kept between them, and each message must be
 * non-null.
 */
#include "net/handlers/explorer/MysteryTradeHandler.h"

#include "core/messaging/CoreMessageManager.h"
#include "net/replies/explorer/MysteryTradeMessages.h"

namespace Xt {

void MysteryTradeHandler::HandleOfferItem(const std::shared_ptr<MysteryTradeOfferItemMessage>& message) {
  CoreMessageManager::SendMessage(*message);
}

void MysteryTradeHandler::HandleGetItems(const std::shared_ptr<MysteryTradeGetItemsMessage>& message) {
  CoreMessageManager::SendMessage(*message);
}

void MysteryTradeHandler::HandleClaimItem(const std::shared_ptr<MysteryTradeClaimItemMessage>& message) {
  CoreMessageManager::SendMessage(*message);
}

}  // namespace Xt
