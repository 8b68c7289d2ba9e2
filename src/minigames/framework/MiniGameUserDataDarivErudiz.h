#pragma once
// The per-game values of the puzzle game whose event trophy counter the match-three battle shares,
// least form: only that counter, user variable "34831" (event trophy wins).
#include <cstdint>

#include "minigames/framework/MiniGameUserData.h"

namespace MiniGameUserData {

class DarivErudiz {
 public:
  static constexpr const char* kWinCountForTrophy = "34831";
  static int32_t GetWinCountForTrophy() { return Shared::GetUserData(kWinCountForTrophy); }
  // The counter's "zs" with value 1 and state 1 (counted up by one on the server).
  static void IncrementWinCountForTrophy() { Shared::SetUserData(kWinCountForTrophy, 1, true); }
};

}  // namespace MiniGameUserData
