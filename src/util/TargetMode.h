#pragma once
// Where a conditional-event tip shows its target: a copy of it, the target re-parented under the
// tip, or the target left in place.
#include <cstdint>

enum class TargetMode : int32_t { Clone = 0, Parent = 1, KeepInPlace = 2 };
