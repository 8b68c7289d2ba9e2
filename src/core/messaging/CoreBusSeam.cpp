#include "core/messaging/CoreBusSeam.h"

namespace {
CoreBusSendHook gSend = nullptr;
CoreBusSendFinishManagerHook gSendFinishManager = nullptr;
}  // namespace

void CoreBusSend(std::string_view eventId) {
  if (gSend) gSend(eventId);
}

void CoreBusSendFinishManager(const std::string& managerName) {
  if (gSendFinishManager) gSendFinishManager(managerName);
}

void SetCoreBusHooks(CoreBusSendHook send, CoreBusSendFinishManagerHook sendFinishManager) {
  gSend = send;
  gSendFinishManager = sendFinishManager;
}

CoreBusSendHook GetCoreBusSendHook() { return gSend; }
