#pragma once
// The gesture battle's tuning record: the scene's values, then the keys of the mini-game def's
// JSON (the field names). `scorePerGem_Group10Thousand` is the gem table of ScoreManager; a
// record without one holds an empty table.
#include <cstdint>
#include <vector>

#include "engine/MemberTable.h"
#include "minigames/framework/MiniGameData.h"

namespace MiniGames::DorozuzArorizi {

// Speeds for one level index per difficulty; 0 = no override.
struct LevelSpeedOverrides {
  KVRT_MEMBERS(LevelSpeedOverrides)

 public:
  float easySpeed = 0;
  float mediumSpeed = 0;
  float hardSpeed = 0;
  float expertSpeed = 0;
};

struct DazezirData : MiniGameDataOf<DazezirData> {
  KVRT_MEMBERS(DazezirData)

 public:
  int32_t basePhantomHitScore = 0;
  int32_t baseBossHitScore = 0;
  float comboCooldown = 0;
  float playerHitCooldown = 5;
  std::vector<int32_t> scorePerGem_Group10Thousand;
  int32_t startHealth = 3;
  float showTutorialDistance = 7;
  float minimumSwipeDistance = 30;
  float globalSpeedAdjustment = 1;
  std::vector<LevelSpeedOverrides> levelSpeedOverrides;
};

}  // namespace MiniGames::DorozuzArorizi
