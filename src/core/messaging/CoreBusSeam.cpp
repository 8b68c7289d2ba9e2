/*
 * Passes start-up sends on through two function pointers held here, so the senders need not depend
 * on the bus. Installing replaces both pointers together, and each send checks its own.
 */
#include "core/messaging/CoreBusSeam.h"

namespace {
CoreBusSendHook g_send = nullptr;
CoreBusSendFinishManagerHook g_sendFinishManager = nullptr;
}  // namespace

void CoreBusSend(std::string_view eventId) {
  if (g_send) g_send(eventId);
}

void CoreBusSendFinishManager(const std::string& managerName) {
  if (g_sendFinishManager) g_sendFinishManager(managerName);
}

void SetCoreBusHooks(CoreBusSendHook send, CoreBusSendFinishManagerHook sendFinishManager) {
  g_send = send;
  g_sendFinishManager = sendFinishManager;
}

CoreBusSendHook GetCoreBusSendHook() { return g_send; }
