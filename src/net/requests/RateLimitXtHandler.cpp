/*
 * Passes both item requests straight to NetworkManager with the same flags; the answer of
 * MakeRequest is not used, so callers learn nothing about sending here.
 */
#include "net/requests/RateLimitXtHandler.h"

#include "net/connection/NetworkManager.h"

void RateLimitXtHandler::RequestRateLimitedItemStatus(const std::string& defId, const std::string& listDefId) {
  NetworkManager::MakeRequest("rls", {defId, listDefId}, true, false, true, false);
}

void RateLimitXtHandler::RequestSetAvailableDebug(const std::string& defId, const std::string& overrideDefId) {
  NetworkManager::MakeRequest("rlaDEBUG", {defId, overrideDefId}, true, false, true, false);
}
