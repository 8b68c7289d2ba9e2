/*
 * Turns each airdrop call into one extension request, with its numbers written as invariant
 * decimal text. The fields carry no names, so their order is the contract, and no state is kept
 * between calls.
 */
#include "net/requests/AirdropXtHandler.h"

#include "net/connection/NetworkManager.h"
#include "util/InvariantNumber.h"

void AirdropXtHandler::RequestCurrentAirdrops() { NetworkManager::MakeRequest("aca"); }

void AirdropXtHandler::RedeemAirdropItem(int32_t dropId, int32_t roomDefId) {
  NetworkManager::MakeRequest("ari", {Invariant::ToString(dropId), Invariant::ToString(roomDefId)}, true, false,
                              true, false);
}

void AirdropXtHandler::ScheduleAirdropDEBUG(int32_t minutesToDrop, int32_t itemDefId, int32_t roomDefId,
                                            bool membersOnly) {
  // Arguments 5, 12, 3, true go out as "5", "12", "3", "1", in that order.
  NetworkManager::MakeRequest("asaDEBUG",
                              {Invariant::ToString(minutesToDrop), Invariant::ToString(itemDefId),
                               Invariant::ToString(roomDefId), membersOnly ? "1" : "0"},
                              true, false, true, false);
}

void AirdropXtHandler::OverrideAutoDropDEBUG() { NetworkManager::MakeRequest("aoa"); }
