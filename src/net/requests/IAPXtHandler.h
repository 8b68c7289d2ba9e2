#pragma once
// Request senders of the in-app purchases, least form: only the prize-box member claim, "ysbc"
// with the box def id (world extension, outside a sub-room, restarting the keep-alive, unsigned).
// No purchase, receipt or store requests.
#include <string>

class IAPXtHandler {
 public:
  static void RequestSuperBoxClaim(const std::string& boxDefId);
};
