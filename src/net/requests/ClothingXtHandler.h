#pragma once
// Outfit requests, to the world extension in the current room, restarting the keep-alive,
// unsigned: "ioa" with the inventory ids in decimal joined by '%' as one parameter, "ior" with
// the outfit's index.
#include <cstdint>
#include <vector>

class ClothingXtHandler {
 public:
  static void AddOutfit(const std::vector<int32_t>& invIds);
  static void RemoveOutfit(int32_t index);
};
