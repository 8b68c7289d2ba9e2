/*
 * Posts the parsed level update on the message bus through the tagged send; the pointer is
 * dereferenced, so it must not be null.
 */
#include "net/replies/PackHandler.h"

#include "core/messaging/CoreMessageManager.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/ads/LevelUpdateMessage.h"

namespace Xt {

void PackHandler::HandleLevelUpdate(const std::shared_ptr<LevelUpdateMessage>& message) {
  CoreMessageManager::SendTaggedMessage(NetworkEventID::OnLevelUpdate, *message);
}

}  // namespace Xt
