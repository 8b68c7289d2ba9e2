#pragma once
// The chart of the table "PackStatusChart".
#include "data/ChartDataObject.h"
#include "data/features/SocialEventDefs.h"

class PackStatusChartData : public ChartDataObject<PackStatusDef, PackStatusChartData> {
  KVRT_TYPE(PackStatusChartData, ChartDataObject<>, "PackStatusChartData")
};
