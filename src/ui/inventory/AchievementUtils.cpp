/*
 * Collects the local player's records for one achievement group by looking up each of the group's
 * def ids in the user's achievements.
 */
#include "ui/inventory/AchievementUtils.h"

#include <string>

#include "core/logging/Dbg.h"
#include "data/catalogue/AchievementDefs.h"
#include "data/charts/LocalizationChartData.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "ui/hud/Achievement.h"

std::vector<std::shared_ptr<Achievement>> AchievementUtils::GetAchievementsFromUser(AchievementGroupDef* group) {
  std::vector<std::shared_ptr<Achievement>> found;
  if (!group) return found;
  // No user, no id list, or an id whose record is null adds nothing; if nothing at all is found,
  // each case ends in the same error below.
  if (const std::shared_ptr<UserInfo> me = UserInfo::Me::User(); me && group->achievementDefIDs)
    for (const std::string& id : *group->achievementDefIDs)
      if (auto it = me->achievements.find(id); it != me->achievements.end() && it->second) found.push_back(it->second);
  if (found.empty())
    Dbg::LogError("No Achievements found for player in group: " + LocalizationChartData::GetString(group->localizedNameDefID),
                  EDebugPerson::ALL);
  return found;
}
