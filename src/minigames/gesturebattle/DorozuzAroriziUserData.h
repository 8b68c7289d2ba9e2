#pragma once
// The gesture battle's stored values: "36467" the highest unlocked difficulty (0 none, 1 Medium,
// 2 Hard, 3 Expert), "36452" one prize bit per difficulty (bit 0 Easy … 3 Expert). A set sends
// "zs"; the local copy changes when the server's update arrives.
#include <cstdint>

namespace MiniGameUserData {

class DorozuzArorizi {
 public:
  static constexpr const char* kHighestLevelUnlocked = "36467";
  static constexpr const char* kPrizeLevels = "36452";

  static int32_t GetHighestLevelUnLocked();
  static void SetHighestLevelUnLocked(int32_t level);
  static bool GetPrizeLevelCompleted(int32_t bit);
  static void SetPrizeLevelCompleted(int32_t bit);
};

}  // namespace MiniGameUserData
