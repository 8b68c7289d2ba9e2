#pragma once
// An item's custom data for a purchase: integer keys to texts, walked in insertion order.
#include <cstdint>
#include <string>

#include "util/core/InsertionOrderedMap.h"

using ItemCustomData = InsertionOrderedMap<int32_t, std::string>;
