#pragma once
// The chart of the table "ExpeditionChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class ExpeditionChartData : public ChartDataObject<BaseDef, ExpeditionChartData> {
  KVRT_TYPE(ExpeditionChartData, ChartDataObject<>, "ExpeditionChartData")
};
