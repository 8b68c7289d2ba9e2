#pragma once
// The phantom adventure's tuning record, read from the JSON of mini-game def "52021" (keys are the
// field names; absent keys keep the defaults below). `maxPhantomCoinsPerSeed` is shared with the
// server and never read here; `seedsPerTree` only offline.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/MemberTable.h"
#include "minigames/framework/MiniGameData.h"

namespace MiniGames::PhD {

// Kills needed to open the way from one level to another (-1: never opens).
struct WallSetting {
  KVRT_MEMBERS(WallSetting)

 public:
  std::string fromLevelDefId;
  std::string toLevelDefId;
  int32_t requiredKillCount = -1;
};

// Which screen effects the invasion look uses at one device quality.
struct PostProcessingSettings {
  KVRT_MEMBERS(PostProcessingSettings)

 public:
  bool useColorGrading = false;
  bool useVignette = false;
  bool useBloom = false;
  bool useBeautify = false;
};

// The invasion look's effects by device quality.
struct PlatformPostProcessing {
  KVRT_MEMBERS(PlatformPostProcessing)

 public:
  PostProcessingSettings lowQuality;
  PostProcessingSettings mediumQuality;
  PostProcessingSettings highQuality;
};

struct PhDData : MiniGameDataOf<PhDData> {
  KVRT_MEMBERS(PhDData)

 public:
  std::vector<std::string> levelObjectsToDisable;
  std::vector<std::string> activeLevelDefIds;
  float maxPhantomCoinsPerSeed = 0;
  int32_t seedsPerTree = 3;
  std::vector<WallSetting> wallSettings;
  int32_t okBaseValue = 3;
  int32_t goodBaseValue = 4;
  int32_t greatBaseValue = 6;
  int32_t perfectBaseValue = 8;
  float multiplierIncreasePerLevel = 0.5f;
  int32_t killBonusBase = 5;
  int32_t killBonusIncreasePerLevel = 10;
  bool showPostProcessUIinDebug = false;
  PlatformPostProcessing _androidPlatformPP;
};

}  // namespace MiniGames::PhD
