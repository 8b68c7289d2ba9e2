/*
 * Sends the rewarded-ad commands through one helper that holds the request flags they share, so
 * the methods differ only in command and parameters. No state is kept here, and no method reports
 * whether its request went out.
 */
#include "net/requests/AdXtHandler.h"

#include <cstdint>

#include "net/connection/NetworkManager.h"
#include "util/InvariantNumber.h"

namespace {

void Send(const char* command, NetworkManager::Params params) {
  NetworkManager::MakeRequest(command, std::move(params), true, false, true, false);
}

}  // namespace

void AdXtHandler::RequestAdStart(AdPlacementType placementType) {
  Send("ads", {Invariant::ToString(static_cast<int32_t>(placementType))});
}

void AdXtHandler::RequestAdMysteryBoxRedeem() { Send("admb", {}); }

void AdXtHandler::RequestAdCancel() { Send("adc", {}); }

void AdXtHandler::RequestDebugAdReset() { Send("addr", {}); }
