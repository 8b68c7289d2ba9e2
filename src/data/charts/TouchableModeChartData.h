#pragma once
// The chart of the table "TouchableModeChart".
#include "data/ChartDataObject.h"
#include "data/features/InterfaceDefs.h"

class TouchableModeChartData : public ChartDataObject<TouchableModeDef, TouchableModeChartData> {
  KVRT_TYPE(TouchableModeChartData, ChartDataObject<>, "TouchableModeChartData")
};
