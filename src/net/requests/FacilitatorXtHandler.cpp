#include "net/requests/FacilitatorXtHandler.h"

#include "net/connection/NetworkManager.h"

void FacilitatorXtHandler::RequestVelmoraTime() { NetworkManager::MakeRequest("fjt"); }

void FacilitatorXtHandler::RequestSocketConnectionCheck() {
  SocketConnectionCheckPassed = false;
  NetworkManager::MakeRequest("fcc");
}
