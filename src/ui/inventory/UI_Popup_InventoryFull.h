#pragma once
// The inventory-full popup, least form: the tiers of the inventory-increase items it offers.
#include <cstdint>

class UI_Popup_InventoryFull {
 public:
  enum class InventoryIncreaseTier : int32_t { Tier_1_Coins = 0, Tier_2_Sapphires = 1, Tier_3_Sapphires = 2 };
};
