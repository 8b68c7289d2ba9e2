#pragma once
// The chart of the table "WindowChart".
#include "data/ChartDataObject.h"
#include "data/features/InterfaceDefs.h"

class WindowChartData : public ChartDataObject<WindowDef, WindowChartData> {
  KVRT_TYPE(WindowChartData, ChartDataObject<>, "WindowChartData")
};
