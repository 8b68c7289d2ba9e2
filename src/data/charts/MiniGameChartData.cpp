/*
 * Builds the PVP games from list def 22007 on first use and keeps them in the chart object, which
 * owns the returned list. Games whose level is missing are left out.
 */
#include "data/charts/MiniGameChartData.h"

#include "data/charts/LevelChartData.h"
#include "data/charts/ListChartData.h"

const MiniGameChartData::GameList& MiniGameChartData::PVPList() {
  static const GameList kNone;
  MiniGameChartData* chart = instance();
  if (!chart) return kNone;
  if (chart->_pvpList) return *chart->_pvpList;
  // Stored before filling, so a missing list def leaves an empty list that later calls reuse.
  GameList& list = chart->_pvpList.emplace();
  if (const auto listDef = ListChartData::GetDefWithDefID("22007", true)) {
    for (const std::string& id : listDef->refs) {
      auto game = GetDefWithDefID(id, true);
      if (game && LevelChartData::GetDefWithDefID(game->levelRef, true)) list.push_back(std::move(game));
    }
  }
  return list;
}
