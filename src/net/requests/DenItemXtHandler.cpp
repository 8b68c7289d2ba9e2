#include "net/requests/DenItemXtHandler.h"

#include "net/connection/NetworkManager.h"

void DenItemXtHandler::UseDenAccessory(int32_t invId, const std::vector<std::string>& parameters) {
  std::string joined;
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (i) joined += '%';
    joined += parameters[i];
  }
  NetworkManager::MakeRequest("diu", {std::to_string(invId), std::move(joined)}, true, false, true, false);
}

void DenItemXtHandler::RequestGiftStationChangeSettings(int32_t invId, int32_t settings) {
  NetworkManager::MakeRequest("gscs", {std::to_string(invId), std::to_string(settings)}, true, false, true, false);
}

void DenItemXtHandler::RequestMasterpieceCreatorUsername(const std::string& ownerUserName, const std::string& imageUUID) {
  NetworkManager::MakeRequest("dMc", {ownerUserName, imageUUID}, true, false, true, false);
}
