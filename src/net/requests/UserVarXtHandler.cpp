#include "net/requests/UserVarXtHandler.h"

#include "net/connection/NetworkManager.h"
#include "util/InvariantNumber.h"

void UserVarXtHandler::SetUserVar(const std::string& defID, int32_t value, bool bitState) {
  NetworkManager::MakeRequest("zs", {defID, Invariant::ToString(value), bitState ? "1" : "0"}, true, false, true, true);
}
