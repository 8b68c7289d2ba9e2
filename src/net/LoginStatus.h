#pragma once
// The outcome of a log-in, least form: success, and the status of a log-in whose reply failed
// to load.
#include <cstdint>

enum class LoginStatus : int32_t { Success = 0, Error_ClientVersionMismatch = -24 };
