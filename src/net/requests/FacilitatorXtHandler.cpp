#include "net/requests/FacilitatorXtHandler.h"

#include "net/connection/NetworkManager.h"

void FacilitatorXtHandler::RequestVelmoraTime() { NetworkManager::MakeRequest("fjt"); }

void FacilitatorXtHandler::RequestSocketConnectionCheck() {
  SocketConnectionCheckPassed = false;
  NetworkManager::MakeRequest("fcc");
}

void FacilitatorXtHandler::RequestGlobalVar(const std::string& defId) {
  NetworkManager::MakeRequest("fvg", {defId}, true, false, true, false);
}
