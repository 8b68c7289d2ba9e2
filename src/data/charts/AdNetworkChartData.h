#pragma once
// The chart of the table "AdNetworkChart".
#include "data/ChartDataObject.h"
#include "data/features/InterfaceDefs.h"

class AdNetworkChartData : public ChartDataObject<AdNetworkDef, AdNetworkChartData> {
  KVRT_TYPE(AdNetworkChartData, ChartDataObject<>, "AdNetworkChartData")
};
