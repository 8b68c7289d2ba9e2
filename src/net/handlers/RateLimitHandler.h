#pragma once
// "rls": posts the payload under "Network.pems" for the egg-digging machine.
#include <memory>

class RateLimiterStatusMessage;

namespace Xt {

class RateLimitHandler {
 public:
  static void HandleRateLimiterStatus(const std::shared_ptr<RateLimiterStatusMessage>& message);
};

}  // namespace Xt
