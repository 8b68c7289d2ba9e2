#pragma once
// The chart of the table "DenChart".
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/DenDefs.h"

class DenChartData : public ChartDataObject<DenDef, DenChartData> {
  KVRT_TYPE(DenChartData, ChartDataObject<>, "DenChartData")
};
