#pragma once
// System requests of the network manager: the world time ("fjt") and the socket check ("fcc",
// which clears the check's passed flag; its reply sets it).
#include <cstdint>

class FacilitatorXtHandler {
 public:
  static void RequestVelmoraTime();
  static void RequestSocketConnectionCheck();
  inline static bool SocketConnectionCheckPassed = false;
};
