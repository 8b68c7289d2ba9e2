#include "net/requests/ClothingXtHandler.h"

#include "net/connection/NetworkManager.h"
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
