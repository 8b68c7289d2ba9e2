#pragma once
// The tiers of the items that raise an inventory's size, as the inventory-full popup offers them.
#include <cstdint>

enum class InventoryIncreaseTier : int32_t { Tier_1_Coins = 0, Tier_2_Sapphires = 1, Tier_3_Sapphires = 2 };
