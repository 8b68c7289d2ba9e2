#pragma once
// The chart of the table "GlobalVarChart".
#include "data/ChartDataObject.h"
#include "data/features/InterfaceDefs.h"

class GlobalVarChartData : public ChartDataObject<GlobalVarDef, GlobalVarChartData> {
  KVRT_TYPE(GlobalVarChartData, ChartDataObject<>, "GlobalVarChartData")
};
