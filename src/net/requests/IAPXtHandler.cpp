/*
 * Sends the prize-box claim for the given box def id.
 */
#include "net/requests/IAPXtHandler.h"

#include "net/connection/NetworkManager.h"

void IAPXtHandler::RequestSuperBoxClaim(const std::string& boxDefId) {
  NetworkManager::MakeRequest("ysbc", {boxDefId}, true, false, true, false);
}
