#pragma once
// Rate-limited item requests, to the world extension, restarting the keep-alive, unsigned: the
// status of an item of a list ("rls", answered by "rls") and the developer override ("rlaDEBUG",
// no answer).
#include <string>

class RateLimitXtHandler {
 public:
  static void RequestRateLimitedItemStatus(const std::string& defId, const std::string& listDefId);
  static void RequestSetAvailableDebug(const std::string& defId, const std::string& overrideDefId);
};
