#pragma once
// System requests of the network manager: the world time ("fjt"), the socket check ("fcc",
// which clears the check's passed flag; its reply sets it) and a server global variable ("fvg"
// with its def id; the reply comes as GlobalVarGetMessage tagged with the def id).
#include <cstdint>
#include <string>

class FacilitatorXtHandler {
 public:
  static void RequestVelmoraTime();
  static void RequestSocketConnectionCheck();
  static void RequestGlobalVar(const std::string& defId);
  inline static bool SocketConnectionCheckPassed = false;
};
