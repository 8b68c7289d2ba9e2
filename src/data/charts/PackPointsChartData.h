#pragma once
// The chart of the table "PackPointsChart".
#include "data/ChartDataObject.h"
#include "data/features/SocialEventDefs.h"

class PackPointsChartData : public ChartDataObject<PackPointsDef, PackPointsChartData> {
  KVRT_TYPE(PackPointsChartData, ChartDataObject<>, "PackPointsChartData")
};
