#pragma once
// The like button, least form: what it was bound to and whether it shows.
#include <cstdint>
#include <string>

#include "data/defs/PurchasableEnums.h"

class UI_Btn_LikeCounter {
 public:
  void Setup(std::string likedUUID, InventoryType type, int32_t invId, std::string ownerUserName) {
    uuid = std::move(likedUUID);
    inventoryType = type;
    inventoryId = invId;
    owner = std::move(ownerUserName);
    ++setups;
  }
  void SetEnabled(bool shown) { enabled = shown; }

  std::string uuid, owner;
  InventoryType inventoryType = InventoryType::Unknown;
  int32_t inventoryId = 0;
  int32_t setups = 0;
  bool enabled = true;
};
