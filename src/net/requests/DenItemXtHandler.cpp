#include "net/requests/DenItemXtHandler.h"

#include "net/connection/NetworkManager.h"
#include "net/requests/BuyRequests.h"
#include "util/InvariantNumber.h"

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

void DenItemXtHandler::BuyDenAccessory(const std::string& storeDefID, const std::string& defID, int32_t colorIndex) {
  BuyRequests::Send("dib", {storeDefID, defID, Invariant::ToString(colorIndex)});
}

void DenItemXtHandler::BuyDenAudio(const std::string& storeDefID, const std::string& defID) {
  BuyRequests::Send("dmb", {storeDefID, defID});
}

void DenItemXtHandler::BuyDenRoom(const std::string& storeDefID, const std::string& defID) {
  BuyRequests::Send("drb", {storeDefID, defID});
}

void DenItemXtHandler::BuyHotspotItem(const std::string& defID, int32_t colorIndex, bool debug) {
  std::vector<std::string> params{defID, Invariant::ToString(colorIndex)};
  if (debug) params.emplace_back("1");
  BuyRequests::Send("dob", std::move(params));
}
