#pragma once
// The server's debug flags: "dbg" asks for them all (answered by "dbg"), "dbs" sets one by name
// ("1"/"0", no answer). World extension, restarting the keep-alive, unsigned.
#include <string>

class DebugFlagsXtHandler {
 public:
  static void RequestDebugFlags();
  static void SetDebugFlag(const std::string& flagName, bool state);
};
