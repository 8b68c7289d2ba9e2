#pragma once
// "zs": a user variable change asked of the server (def id, value, "1"/"0" bit state), a signed
// world request restarting the keep-alive. The reply stores it (UserVarHandler).
#include <cstdint>
#include <string>

class UserVarXtHandler {
 public:
  static void SetUserVar(const std::string& defID, int32_t value, bool bitState);
};
