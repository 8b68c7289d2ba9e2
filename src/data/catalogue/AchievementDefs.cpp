/*
 * Loads achievement and group defs from their rows and links them on demand through the charts.
 * LoadEntry stores only ids; the accessors resolve these later and cache the answer, with flags
 * that also remember a miss. An achievement finds its category through its group, so CategoryDef
 * depends on GroupDef, which searches the group chart.
 */
#include "data/catalogue/AchievementDefs.h"

#include <algorithm>

#include "data/charts/AchievementCategoryChartData.h"
#include "data/charts/AchievementGroupChartData.h"
#include "data/charts/AchievementsChartData.h"

void AchievementGroupDef::LoadEntry() {
  BaseDef::LoadEntry();
  categoryDefID = LoadString("CategoryRef");
  localizedNameDefID = LoadString("LocalizedName");
  achievementDefIDs = LoadStringList("AchievementsRefArray");
}

std::shared_ptr<AchievementCategoryDef> AchievementGroupDef::CategoryDef() {
  if (!checkedCategoryDef_) {
    // Set before the look-up so that a null result counts as an answer and is not looked up again.
    checkedCategoryDef_ = true;
    if (categoryDefID != "-1") categoryDef_ = AchievementCategoryChartData::GetDefWithDefID(categoryDefID, true);
  }
  return categoryDef_;
}

const std::vector<std::shared_ptr<AchievementsDef>>& AchievementGroupDef::AchievementDefs() {
  // The optional itself marks the list as built, so a group without ids gets an empty list once.
  // Entries keep the positions of achievementDefIDs, and callers must check each for null.
  if (!achievementDefs_) {
    achievementDefs_.emplace();
    if (achievementDefIDs)
      for (const std::string& id : *achievementDefIDs)
        achievementDefs_->push_back(AchievementsChartData::GetDefWithDefID(id, true));
  }
  return *achievementDefs_;
}

bool AchievementGroupDef::ListsAchievement(const std::string& inDefID) const {
  return achievementDefIDs && std::find(achievementDefIDs->begin(), achievementDefIDs->end(), inDefID) !=
                                  achievementDefIDs->end();
}

void AchievementsDef::LoadEntry() {
  BaseDef::LoadEntry();
  localizedNameDefID = LoadString("LocalizedName");
  localizedDescriptionDefID = LoadString("LocalizedDescription");
  localizedNewDefID = LoadString("LocalizedRefNew");
  localizedInProgressDefID = LoadString("LocalizedRefInProgress");
  localizedCompletedDefID = LoadString("LocalizedRefCompleted");
  targetValueInt = LoadInt("TargetValue");
  triggerDefIDs = LoadStringList("TriggerRefArray");
  prizeChestDefID = LoadString("PrizeChestRef");
  tagDefIDs = LoadStringList("Tags");
  isRepeatable = LoadBool("IsRepeatable");
  isDaily = LoadBool("IsDaily");
}

std::shared_ptr<AchievementGroupDef> AchievementsDef::GroupDef() {
  if (checkedGroupDef_) {
    // An empty weak pointer alone cannot tell "no group" from "group dropped". hadGroup_ separates
    // them: a recorded miss returns at once, while an expired group falls through to a new search.
    if (!hadGroup_) return nullptr;
    if (auto group = groupDef_.lock()) return group;
  }
  checkedGroupDef_ = true;
  hadGroup_ = false;
  AchievementGroupChartData* chart = AchievementGroupChartData::instance();
  // A call made while the chart has no instance is recorded as a miss too, so the group chart must
  // exist before the first call.
  if (!chart) return nullptr;
  for (const std::shared_ptr<AchievementGroupDef>& group : chart->defList()) {
    if (group->ListsAchievement(defID)) {
      groupDef_ = group;
      hadGroup_ = true;
      return group;
    }
  }
  return nullptr;
}

std::shared_ptr<AchievementCategoryDef> AchievementsDef::CategoryDef() {
  if (!checkedCategoryDef_) {
    checkedCategoryDef_ = true;
    // The category is held strongly, so it stays the same even when GroupDef later finds a
    // different group.
    if (auto group = GroupDef()) categoryDef_ = group->CategoryDef();
  }
  return categoryDef_;
}
