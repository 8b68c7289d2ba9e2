#pragma once
// One showcased player-made item: its kind, its UUID, its creator and its like id.
#include <cstdint>
#include <string>

enum class MasterItemType : int32_t { Masterpiece = 0, Masterblock = 1, Mastertrack = 2 };

struct MasterItem {
  MasterItemType itemType = MasterItemType::Masterpiece;
  std::string itemUUID;
  std::string creatorUsername;
  std::string likeUUID;
};
