#pragma once
// The chart of the table "LoadingChart".
#include "data/ChartDataObject.h"
#include "data/features/InterfaceDefs.h"

class LoadingChartData : public ChartDataObject<LoadingDef, LoadingChartData> {
  KVRT_TYPE(LoadingChartData, ChartDataObject<>, "LoadingChartData")
};
