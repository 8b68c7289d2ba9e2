#include "net/requests/ClothingXtHandler.h"

#include "net/connection/NetworkManager.h"
#include "net/requests/BuyRequests.h"
#include "util/InvariantNumber.h"

void ClothingXtHandler::AddOutfit(const std::vector<int32_t>& invIds) {
  std::string joined;
  for (size_t i = 0; i < invIds.size(); ++i) {
    if (i) joined += '%';
    joined += Invariant::ToString(invIds[i]);
  }
  NetworkManager::MakeRequest("ioa", {std::move(joined)}, true, false, true, false);
}

void ClothingXtHandler::RemoveOutfit(int32_t index) {
  NetworkManager::MakeRequest("ior", {Invariant::ToString(index)}, true, false, true, false);
}

void ClothingXtHandler::RequestClothingBuy(const std::string& storeDefID, const std::string& defID,
                                           int32_t colorIndex) {
  BuyRequests::Send("ib", {storeDefID, defID, Invariant::ToString(colorIndex)});
}

void ClothingXtHandler::RequestCustomClothingBuy(const std::string& storeDefID, const std::string& defID,
                                                 int32_t colorIndex, const ItemCustomData& customData) {
  std::vector<std::string> params{storeDefID, defID, Invariant::ToString(colorIndex)};
  BuyRequests::AppendCustomData(params, &customData);
  BuyRequests::Send("ibc", std::move(params));
}

void ClothingXtHandler::RequestPetClothingBuy(const std::string& storeDefID, const std::string& defID,
                                              int32_t colorIndex) {
  BuyRequests::Send("ipb", {storeDefID, defID, Invariant::ToString(colorIndex)});
}
