#pragma once
// The chart of the table "MazeCollectionChart": the kinds of maze collectables.
// GetDefFromCollectionType answers the first def in row order of that type, none without one.
#include <memory>

#include "data/ChartDataObject.h"
#include "data/features/MiniGameDefs.h"

class MazeCollectionChartData : public ChartDataObject<MazeCollectionChartDef, MazeCollectionChartData> {
  KVRT_TYPE(MazeCollectionChartData, ChartDataObject<>, "MazeCollectionChartData")

 public:
  static std::shared_ptr<MazeCollectionChartDef> GetDefFromCollectionType(
      MazeCollectionChartDef::ECollectionType inType) {
    MazeCollectionChartData* chart = instance();
    if (!chart) return nullptr;
    for (const auto& def : chart->defList())
      if (def->collectionType == inType) return def;
    return nullptr;
  }
};
