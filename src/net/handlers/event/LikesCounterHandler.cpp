/*
 * Forwards three typed payloads to CoreMessageManager with no key, so the payload's type alone
 * tells a masterpiece id from a masterblock id or a showcase list. Each pointer is dereferenced
 * and must be non-null.
 */
#include "net/handlers/event/LikesCounterHandler.h"

#include "core/messaging/CoreMessageManager.h"
#include "net/replies/event/EventMessages.h"

namespace Xt {

void LikesCounterHandler::HandleCreateLikeNewMasterpieceHashId(
    const std::shared_ptr<CreateNewLikeMasterpieceHashIdMessage>& message) {
  CoreMessageManager::SendMessage(*message);
}

void LikesCounterHandler::HandleCreateLikeNewMasterblockHashId(
    const std::shared_ptr<CreateNewLikeMasterblockHashIdMessage>& message) {
  CoreMessageManager::SendMessage(*message);
}

void LikesCounterHandler::HandleShowcaseMasterItemsRequest(const std::shared_ptr<ShowcaseMasterItemsMessage>& message) {
  CoreMessageManager::SendMessage(*message);
}

}  // namespace Xt
