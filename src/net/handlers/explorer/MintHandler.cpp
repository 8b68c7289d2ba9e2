/*
 * Relays the four numbered-item payloads to CoreMessageManager, pairing each with its own
 * NetworkEventID key. Nothing is stored or altered on the way, so the handlers can run in any
 * order. The message must be non-null, as it is dereferenced for the call.
 */
#include "net/handlers/explorer/MintHandler.h"

#include "core/messaging/CoreMessageManager.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/explorer/MintMessages.h"

namespace Xt {

void MintHandler::HandleGetMintRoster(const std::shared_ptr<MintGetRosterMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnGetMintRoster, *message);
}

void MintHandler::HandleGetMintItemList(const std::shared_ptr<MintGetItemListMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnGetMintItemList, *message);
}

void MintHandler::HandleGetMintItemInfo(const std::shared_ptr<MintGetItemInfoMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnGetMintItemInfo, *message);
}

void MintHandler::HandleGetMintItemHistory(const std::shared_ptr<MintGetItemHistoryMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnGetMintItemHistory, *message);
}

}  // namespace Xt
