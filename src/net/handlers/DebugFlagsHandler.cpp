/*
 * Hands the decoded reply, which must not be null, to the bus without a key.
 */
#include "net/handlers/DebugFlagsHandler.h"

#include "core/messaging/CoreMessageManager.h"
#include "net/replies/SystemMessages.h"

namespace Xt {

void DebugFlagsHandler::HandleRequestDebugFlags(const std::shared_ptr<GetDebugFlagsMessage>& message) {
  CoreMessageManager::SendMessage(*message);
}

}  // namespace Xt
