#pragma once
// Hands the log-in reply's "params" object to the local account. A reply that fails to load is
// logged (the error names the key, never a value) and reported as Error_ClientVersionMismatch.
#include <nlohmann/json_fwd.hpp>

#include "net/LoginStatus.h"

class LoginReplyHandler {
 public:
  static LoginStatus Handle(const nlohmann::json& params);
};
