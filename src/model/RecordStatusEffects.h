#pragma once
// What the player's records ask of the status effects above them, without the effects' manager:
// whether an effect is on a player. The economy layer defines this
// (economy/RecordStatusEffects.cpp).
#include <cstdint>
#include <string>

struct RecordStatusEffects {
  // False without the status-effect manager.
  static bool IsActive(const std::string& effectId, int32_t userId);
};
