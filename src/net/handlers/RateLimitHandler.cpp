/*
 * Passes the rate limiter status on to the message bus unchanged, keeping no state and touching no
 * account data.
 */
#include "net/handlers/RateLimitHandler.h"

#include "core/messaging/CoreMessageManager.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/SystemMessages.h"

namespace Xt {

void RateLimitHandler::HandleRateLimiterStatus(const std::shared_ptr<RateLimiterStatusMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnEggMachineStatus, *message);
}

}  // namespace Xt
