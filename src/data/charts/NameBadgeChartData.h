#pragma once
// The chart of the table "NameBadgeChart".
#include "data/ChartDataObject.h"
#include "data/features/InterfaceDefs.h"

class NameBadgeChartData : public ChartDataObject<NameBadgeDef, NameBadgeChartData> {
  KVRT_TYPE(NameBadgeChartData, ChartDataObject<>, "NameBadgeChartData")
};
