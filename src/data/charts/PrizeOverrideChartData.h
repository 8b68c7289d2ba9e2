#pragma once
// The chart of the table "PrizeOverrideChart": calendar-driven prize replacements.
#include "data/ChartDataObject.h"
#include "data/catalogue/PrizeDefs.h"

class PrizeOverrideChartData : public ChartDataObject<PrizeOverrideDef, PrizeOverrideChartData> {
  KVRT_TYPE(PrizeOverrideChartData, ChartDataObject<>, "PrizeOverrideChartData")
};
