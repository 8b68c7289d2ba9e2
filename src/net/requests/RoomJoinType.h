#pragma once
// The kind of the one room join that may be pending: set by the den and hideout join notices,
// kept by a world join by name.
#include <cstdint>

enum class RoomJoinType : int32_t { None = 0, World = 1, Den = 2, Hideout = 3 };
