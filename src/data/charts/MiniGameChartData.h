#pragma once
// The chart of the table "MiniGameChart". PVPList: the games of list "22007" in its order whose
// level def exists, built on first read and kept for the chart's life (empty without the list).
#include <memory>
#include <optional>
#include <vector>

#include "data/ChartDataObject.h"
#include "data/features/MiniGameDefs.h"

class MiniGameChartData : public ChartDataObject<MiniGameDef, MiniGameChartData> {
  KVRT_TYPE(MiniGameChartData, ChartDataObject<>, "MiniGameChartData")

 public:
  using GameList = std::vector<std::shared_ptr<MiniGameDef>>;
  // Without a live chart: an empty list.
  static const GameList& PVPList();

 private:
  std::optional<GameList> _pvpList;
};
