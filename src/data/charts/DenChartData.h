#pragma once
// The chart of the table "DenChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class DenChartData : public ChartDataObject<BaseDef, DenChartData> {
  KVRT_TYPE(DenChartData, ChartDataObject<>, "DenChartData")
};
