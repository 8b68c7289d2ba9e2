#pragma once
// Enumerations of the server connection; their values are fixed (peers and stored data use them).
// ServerTier (DEV 0, STAGE 1, PROD 2, LOCAL 99; 3 to 12 developer machines) is the core's.
#include <cstdint>

enum class ServerMode : int32_t { FakeServer = 0, RealServer = 1 };
enum class ServerDeployState : int32_t { LIVE = 0, RC = 1 };
enum class DisconnectReason : int32_t { Lost = 0, Manual = 1, Idle = 2, Focus = 3, Disciplined = 4, RegisterAccount = 5 };
