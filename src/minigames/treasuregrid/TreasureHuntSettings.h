#pragma once
// The treasure grid's difficulties, read from the JSON text of global setting "81196": a record
// with one array, `settings`, whose entry positions are the difficulty ids the client sends and
// the order of the menu's buttons. The JSON keys are the field names.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/MemberTable.h"

namespace MiniGames::TreasureHunts {

struct TreasureHuntSetting {
  KVRT_MEMBERS(TreasureHuntSetting)

 public:
  int32_t gridSize = 0;
  int32_t apRequirement = 0;
  int32_t prizeCount = 0;
  std::string locDefId;
  float maxZoom = 0;
  bool memberOnly = false;
  bool enableAutoFlag = false;
  bool practiceModeEnabled = false;
  std::vector<float> rgba;
  int32_t songIndex = 0;
  int32_t gridLineDelimiter = 0;
};

struct TreasureHuntSettings {
  KVRT_MEMBERS(TreasureHuntSettings)

 public:
  std::vector<TreasureHuntSetting> settings;

  // The global setting's id.
  static constexpr const char* kGlobalDefId = "81196";
  // The difficulties of the global setting; none when it is missing or does not read (logged).
  static TreasureHuntSettings FromGlobalChart();
};

}  // namespace MiniGames::TreasureHunts
