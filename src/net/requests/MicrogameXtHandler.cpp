/*
 * Passes the two room-game requests straight to the network manager; they differ in command,
 * payload and the final signing flag.
 */
#include "net/requests/MicrogameXtHandler.h"

#include <utility>

#include "net/connection/NetworkManager.h"

void MicrogameXtHandler::MakeStateRequest(std::vector<std::string> data) {
  NetworkManager::MakeRequest("mgst", std::move(data), true, false, true, true);
}

void MicrogameXtHandler::MakeGameEndRequest() { NetworkManager::MakeRequest("mge", {}, true, false, true, false); }
