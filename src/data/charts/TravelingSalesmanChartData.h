#pragma once
// The chart of the table "TravelingSalesmanChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class TravelingSalesmanChartData : public ChartDataObject<BaseDef, TravelingSalesmanChartData> {
  KVRT_TYPE(TravelingSalesmanChartData, ChartDataObject<>, "TravelingSalesmanChartData")
};
