#pragma once
// The chart of the table "TreasureHuntChart".
#include "data/ChartDataObject.h"
#include "data/features/SocialEventDefs.h"

class TreasureHuntChartData : public ChartDataObject<TreasureHuntDef, TreasureHuntChartData> {
  KVRT_TYPE(TreasureHuntChartData, ChartDataObject<>, "TreasureHuntChartData")
};
