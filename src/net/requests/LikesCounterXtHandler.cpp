/*
 * Turns like changes, like registrations and the showcase query into text fields and sends them
 * through one helper. Nothing is kept locally, and the result of the send is dropped.
 */
#include "net/requests/LikesCounterXtHandler.h"

#include <utility>
#include <vector>

#include "data/defs/PurchasableEnums.h"
#include "net/connection/NetworkManager.h"
#include "util/InvariantNumber.h"

namespace {

void Send(std::string_view cmd, std::vector<std::string> params) {
  NetworkManager::MakeRequest(cmd, std::move(params), true, false, true, false);
}

}  // namespace

// The flag carries the wanted state, not a toggle, so repeating a call asks for the same state
// again. The type goes out as its integer value, which ties the enum's numbering to the server.
void LikesCounterXtHandler::UpdateUserLikeStatus(const std::string& itemUUID, bool liked, InventoryType type,
                                                 int32_t itemInvId, const std::string& ownerUserName) {
  Send("lsu", {itemUUID, liked ? "1" : "0", Invariant::ToString(static_cast<int32_t>(type)),
               Invariant::ToString(itemInvId), ownerUserName});
}

void LikesCounterXtHandler::CreateNewMasterpieceHashId(const std::string& ownerUserName, int32_t invId,
                                                       const std::string& hash) {
  Send("lmh", {ownerUserName, Invariant::ToString(invId), hash});
}

// Unlike the painting registration, the last field is the block data as the caller passes it; no
// hash is computed here.
void LikesCounterXtHandler::CreateNewMasterblockHashId(const std::string& ownerUserName, int32_t invId,
                                                       const std::string& blockData) {
  Send("lbh", {ownerUserName, Invariant::ToString(invId), blockData});
}

void LikesCounterXtHandler::RequestShowcaseMasterItems() { Send("lgs", {}); }
