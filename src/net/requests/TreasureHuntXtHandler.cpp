/*
 * Sends the requests of the avatar treasure hunts, all through one local Send, so a change to its
 * routing flags affects every one of them.
 */
#include "net/requests/TreasureHuntXtHandler.h"

#include <string>
#include <utility>
#include <vector>

#include "net/connection/NetworkManager.h"
#include "util/InvariantNumber.h"

namespace {

void Send(std::string_view cmd, std::vector<std::string> params) {
  NetworkManager::MakeRequest(cmd, std::move(params), true, false, true, false);
}

}  // namespace

void TreasureHuntXtHandler::StartTreasureHunt(int32_t huntDefId, int32_t avatarId) {
  // The fields go in the opposite order to the parameters: hunt 3 with avatar 7 is sent as "7",
  // "3".
  Send("js", {Invariant::ToString(avatarId), Invariant::ToString(huntDefId)});
}
void TreasureHuntXtHandler::CancelTreasureHunt(int32_t huntDefId) { Send("jc", {Invariant::ToString(huntDefId)}); }
void TreasureHuntXtHandler::PrizePickedForTreasureHunt(int32_t huntDefId) {
  Send("jp", {Invariant::ToString(huntDefId)});
}
void TreasureHuntXtHandler::FinishTreasureHunt(int32_t huntDefId) { Send("jf", {Invariant::ToString(huntDefId)}); }
void TreasureHuntXtHandler::ResetTreasureHunts() { Send("rtrDEBUG", {}); }
