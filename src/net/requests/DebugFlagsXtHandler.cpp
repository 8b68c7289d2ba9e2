/*
 * Both requests go straight to NetworkManager::MakeRequest with the same routing flags; its result
 * is not looked at.
 */
#include "net/requests/DebugFlagsXtHandler.h"

#include "net/connection/NetworkManager.h"

void DebugFlagsXtHandler::RequestDebugFlags() { NetworkManager::MakeRequest("dbg", {}, true, false, true, false); }

void DebugFlagsXtHandler::SetDebugFlag(const std::string& flagName, bool state) {
  NetworkManager::MakeRequest("dbs", {flagName, state ? "1" : "0"}, true, false, true, false);
}
