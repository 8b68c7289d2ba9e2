#pragma once
// The inventory-full popup, least form: the tiers of the inventory-increase items it offers.
#include "model/InventoryIncreaseTier.h"

class UI_Popup_InventoryFull {
 public:
  using InventoryIncreaseTier = ::InventoryIncreaseTier;
};
