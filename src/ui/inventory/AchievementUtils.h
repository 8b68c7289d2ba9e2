#pragma once
// Achievement look-ups of the item windows: the local player's records of an achievement group.
#include <memory>
#include <vector>

class Achievement;
class AchievementGroupDef;

class AchievementUtils {
 public:
  // The player's record of each of the group's defs, in group order, skipping defs without one;
  // empty for no group. An empty answer logs "No Achievements found for player in group: "
  // and the group's name.
  static std::vector<std::shared_ptr<Achievement>> GetAchievementsFromUser(AchievementGroupDef* group);
};
