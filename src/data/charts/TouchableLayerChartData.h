#pragma once
// The chart of the table "TouchableLayerChart".
#include "data/ChartDataObject.h"
#include "data/features/InterfaceDefs.h"

class TouchableLayerChartData : public ChartDataObject<TouchableLayerDef, TouchableLayerChartData> {
  KVRT_TYPE(TouchableLayerChartData, ChartDataObject<>, "TouchableLayerChartData")
};
