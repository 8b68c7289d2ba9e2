#pragma once
// The achievement manager, least form: the locally saved progress of an achievement, a plain
// integer of the device's stored settings under "Achievement_" + def id (0 when absent); the
// number of uncollected mini-game rewards, a plain value set by whoever counts them.
#include <cstdint>
#include <string>
#include <string_view>

class AchievementManager {
 public:
  static int32_t GetAchievementProgress(std::string_view defId);
  static void SetAchievementProgress(std::string_view defId, int32_t progress);
  inline static int32_t uncollectedMiniGameRewards = 0;
  static int32_t UncollectedMiniGameRewards() { return uncollectedMiniGameRewards; }
};
