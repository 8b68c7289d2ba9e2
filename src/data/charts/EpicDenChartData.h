#pragma once
// The chart of the table "EpicDenChart".
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/DenDefs.h"

class EpicDenChartData : public ChartDataObject<EpicDenDef, EpicDenChartData> {
  KVRT_TYPE(EpicDenChartData, ChartDataObject<>, "EpicDenChartData")
};
