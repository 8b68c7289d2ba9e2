#pragma once
// The chart of the table "ABTestChart".
#include "data/ChartDataObject.h"
#include "data/features/InterfaceDefs.h"

class ABTestChartData : public ChartDataObject<ABTestDef, ABTestChartData> {
  KVRT_TYPE(ABTestChartData, ChartDataObject<>, "ABTestChartData")
};
