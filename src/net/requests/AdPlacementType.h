#pragma once
// Where a rewarded ad is shown; written in decimal as the parameter of "ads".
#include <cstdint>

enum class AdPlacementType : int32_t {
  Unknown = -1,
  MysteryChest = 0,
  TreasureHunt = 1,
  Settings = 2,
  CreateAccount = 3,
  LoadingScreen = 4,
  ReRollPrize = 5,
  DiggingGame = 6,
};
