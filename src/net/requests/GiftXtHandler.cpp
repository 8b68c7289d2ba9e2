#include "net/requests/GiftXtHandler.h"

#include "net/connection/NetworkManager.h"

void GiftXtHandler::RedeemCode(const std::string& code) {
  NetworkManager::MakeRequest("gc", {code}, true, false, true, false);
}
