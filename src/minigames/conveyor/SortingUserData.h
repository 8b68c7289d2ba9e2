#pragma once
// The conveyor-sorting game's saved value: bit n of user variable "36600" is set once the wave
// whose `rewardBit` is n has been finished.
#include <cstdint>

namespace MiniGameUserData {

class SortingGame {
 public:
  static constexpr const char* kValentinesRewardTrigger = "36600";  // MINIGAME_SORTING_VALENTINES_REWARDTRIGGER

  static bool GetPrizeLevelCompleted(int32_t bit);
  // "zs" with "36600", the bit and the state 1.
  static void SetPrizeLevelCompleted(int32_t bit);
};

}  // namespace MiniGameUserData
