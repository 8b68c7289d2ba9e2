#pragma once
// The chart of the table "FactsChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class FactsChartData : public ChartDataObject<BaseDef, FactsChartData> {
  KVRT_TYPE(FactsChartData, ChartDataObject<>, "FactsChartData")
};
