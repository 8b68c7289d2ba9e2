/*
 * Turns a JSON text from the global chart into the list of difficulties. The two member tables
 * name the fields of the records, and FromGlobalChart fetches the text and has the JSON utility
 * fill them in. A missing text or a failed read gives an empty list, so a caller has to cope with
 * having no difficulty at all.
 */
#include "minigames/treasuregrid/TreasureHuntSettings.h"

#include "core/logging/Dbg.h"
#include "data/charts/GlobalChartData.h"
#include "engine/JsonUtility.h"
#include "engine/MemberTableBuilder.h"

namespace MiniGames::TreasureHunts {

Engine::MemberTable TreasureHuntSetting::MakeMemberTable() {
  using S = TreasureHuntSetting;
  return Engine::MemberTableBuilder<S>("MiniGames.TreasureHunts.TreasureHuntSetting")
      .Field("gridSize", &S::gridSize)
      .Field("apRequirement", &S::apRequirement)
      .Field("prizeCount", &S::prizeCount)
      .Field("locDefId", &S::locDefId)
      .Field("maxZoom", &S::maxZoom)
      .Field("memberOnly", &S::memberOnly)
      .Field("enableAutoFlag", &S::enableAutoFlag)
      .Field("practiceModeEnabled", &S::practiceModeEnabled)
      .Field("rgba", &S::rgba)
      .Field("songIndex", &S::songIndex)
      .Field("gridLineDelimiter", &S::gridLineDelimiter)
      .Build();
}

Engine::MemberTable TreasureHuntSettings::MakeMemberTable() {
  return Engine::MemberTableBuilder<TreasureHuntSettings>("MiniGames.TreasureHunts.TreasureHuntSettings")
      .Field("settings", &TreasureHuntSettings::settings)
      .Build();
}

TreasureHuntSettings TreasureHuntSettings::FromGlobalChart() {
  TreasureHuntSettings read;
  const std::string json = GlobalChartData::GetStringWithDefID(kGlobalDefId, "");
  if (json.empty()) {
    Dbg::LogError(std::string("Treasure grid: global setting ") + kGlobalDefId + " holds no difficulties");
    return read;
  }
  // Entry positions serve as difficulty ids, so whatever a failed read left behind is dropped
  // whole.
  if (!Engine::JsonUtility::FromJsonOverwrite(json, read)) read.settings.clear();
  return read;
}

}  // namespace MiniGames::TreasureHunts
