/*
 * Passes the status payload to CoreMessageManager without a key; the message is dereferenced, so
 * it must be non-null.
 */
#include "net/handlers/event/EventHandler.h"

#include "core/messaging/CoreMessageManager.h"
#include "net/replies/event/EventMessages.h"

namespace Xt {

void EventHandler::HandleGetGloam2025Status(const std::shared_ptr<GetGloam2025StatusMessage>& message) {
  CoreMessageManager::SendMessage(*message);
}

}  // namespace Xt
