#pragma once
// The achievement catalogue: categories, tags, groups listing their achievements, and the
// achievements with their texts, target, triggers, prize chest and tags.
//
// Every derived value is resolved on first use and kept for the def's life: a group's category
// and achievement list, an achievement's group (the first group of the group chart's list that
// names it) and category (its group's). An achievement holds its group weakly (the group holds
// its achievements), so a group dropped by a chart reload is looked up again.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/defs/BaseDef.h"

class AchievementCategoryDef : public BaseDef {
  KVRT_TYPE(AchievementCategoryDef, BaseDef, "AchievementCategoryDef")
};

class AchievementTagsDef : public BaseDef {
  KVRT_TYPE(AchievementTagsDef, BaseDef, "AchievementTagsDef")
};

class AchievementsDef;

class AchievementGroupDef : public BaseDef {
  KVRT_TYPE(AchievementGroupDef, BaseDef, "AchievementGroupDef")

 public:
  std::string categoryDefID = "Missing";
  std::string localizedNameDefID = "Missing";
  std::optional<StringList> achievementDefIDs;

  void LoadEntry() override;

  // None for "-1" or a missing def; the first answer stays.
  std::shared_ptr<AchievementCategoryDef> CategoryDef();
  // One entry per id of achievementDefIDs (none where the id has no def); built once.
  const std::vector<std::shared_ptr<AchievementsDef>>& AchievementDefs();
  bool ListsAchievement(const std::string& inDefID) const;

 private:
  bool checkedCategoryDef_ = false;
  std::shared_ptr<AchievementCategoryDef> categoryDef_;
  std::optional<std::vector<std::shared_ptr<AchievementsDef>>> achievementDefs_;
};

class AchievementsDef : public BaseDef {
  KVRT_TYPE(AchievementsDef, BaseDef, "AchievementsDef")

 public:
  std::string localizedNameDefID = "Missing";
  std::string localizedDescriptionDefID = "Missing";
  std::string localizedNewDefID = "Missing";
  std::string localizedInProgressDefID = "Missing";
  std::string localizedCompletedDefID = "Missing";
  int32_t targetValueInt = -1;
  std::optional<StringList> triggerDefIDs;
  std::string prizeChestDefID = "Missing";
  std::optional<StringList> tagDefIDs;
  bool isRepeatable = false;
  bool isDaily = false;

  void LoadEntry() override;

  std::shared_ptr<AchievementGroupDef> GroupDef();
  std::shared_ptr<AchievementCategoryDef> CategoryDef();

 private:
  bool checkedGroupDef_ = false;
  bool hadGroup_ = false;
  std::weak_ptr<AchievementGroupDef> groupDef_;
  bool checkedCategoryDef_ = false;
  std::shared_ptr<AchievementCategoryDef> categoryDef_;
};
