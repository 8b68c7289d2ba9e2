#pragma once
// The start-up code's sends on the message bus ("CoreLoaded", "OnCoreFinishManager"). Until the
// bus installs its hooks the sends do nothing.
#include <string>
#include <string_view>

using CoreBusSendHook = void (*)(std::string_view eventId);
using CoreBusSendFinishManagerHook = void (*)(const std::string& managerName);

// Sends a message without parameters under `eventId`.
void CoreBusSend(std::string_view eventId);
// Sends "OnCoreFinishManager" with a finish-manager message naming `managerName`.
void CoreBusSendFinishManager(const std::string& managerName);

// Installs the bus (either hook may be null: that send then does nothing).
void SetCoreBusHooks(CoreBusSendHook send, CoreBusSendFinishManagerHook sendFinishManager);
CoreBusSendHook GetCoreBusSendHook();
