#pragma once
// The chart of the table "TreasureHuntChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class TreasureHuntChartData : public ChartDataObject<BaseDef, TreasureHuntChartData> {
  KVRT_TYPE(TreasureHuntChartData, ChartDataObject<>, "TreasureHuntChartData")
};
