#include "net/requests/DenItemXtHandler.h"

#include <string_view>
#include <utility>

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

namespace {

void SendWorld(std::string_view cmd, std::vector<std::string> params) {
  NetworkManager::MakeRequest(cmd, std::move(params), true, false, true, false);
}

// The count, then the ids joined by '%' into one parameter.
std::vector<std::string> CountWithIds(const std::vector<int32_t>& invIds) {
  std::string joined;
  for (size_t i = 0; i < invIds.size(); ++i) {
    if (i) joined += '%';
    joined += Invariant::ToString(invIds[i]);
  }
  return {Invariant::ToString(static_cast<int32_t>(invIds.size())), std::move(joined)};
}

std::vector<std::string> OneId(int32_t invId) { return {"1", Invariant::ToString(invId)}; }

}  // namespace

void DenItemXtHandler::RecycleDenAccessory(int32_t invId) { SendWorld("dir", OneId(invId)); }
void DenItemXtHandler::RecycleDenAccessories(const std::vector<int32_t>& invIds) {
  SendWorld("dir", CountWithIds(invIds));
}
void DenItemXtHandler::RecycleAllDenAccessories() { SendWorld("dira", {}); }
void DenItemXtHandler::RecycleDenRooms(const std::vector<int32_t>& invIds) { SendWorld("drr", CountWithIds(invIds)); }
void DenItemXtHandler::RequestDenRoomList() { SendWorld("drl", {}); }
void DenItemXtHandler::RequestDenItemList() { SendWorld("dil", {}); }
void DenItemXtHandler::RecycleHotspotItem(int32_t invId) { SendWorld("dor", OneId(invId)); }
void DenItemXtHandler::RecycleHotspotItems(const std::vector<int32_t>& invIds) {
  SendWorld("dor", CountWithIds(invIds));
}
void DenItemXtHandler::RequestDenAudioList() { SendWorld("dml", {}); }
void DenItemXtHandler::RecycleDenAudio(int32_t invId) { SendWorld("dmr", OneId(invId)); }
void DenItemXtHandler::RecycleDenAudio(const std::vector<int32_t>& invIds) { SendWorld("dmr", CountWithIds(invIds)); }

void DenItemXtHandler::RequestGiftStationAddGift(int32_t stationInvId, int32_t giftInventoryType, int32_t giftInvId,
                                                 const std::string& color1DefId, const std::string& color2DefId) {
  SendWorld("gsag", {Invariant::ToString(stationInvId), Invariant::ToString(giftInventoryType),
                     Invariant::ToString(giftInvId), color1DefId, color2DefId});
}
void DenItemXtHandler::RequestGiftStationRedeemGift(int32_t stationInvId, const std::string& giverUserName) {
  SendWorld("gsrg", {Invariant::ToString(stationInvId), giverUserName});
}
void DenItemXtHandler::RequestGiftStationRemoveGift(int32_t stationInvId, const std::string& giverUserName) {
  SendWorld("gsre", {Invariant::ToString(stationInvId), giverUserName});
}
void DenItemXtHandler::RequestGiftStationUpdate(int32_t stationInvId) {
  SendWorld("gsin", {Invariant::ToString(stationInvId)});
}
