#pragma once
// The JSON object of the world log-in reply; it travels with the "OnLogin" bus message.
#include <nlohmann/json.hpp>

struct LoginObj {
  nlohmann::json Params;
};
