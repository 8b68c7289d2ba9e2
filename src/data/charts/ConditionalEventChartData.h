#pragma once
// The chart of the table "ConditionalEventChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class ConditionalEventChartData : public ChartDataObject<BaseDef, ConditionalEventChartData> {
  KVRT_TYPE(ConditionalEventChartData, ChartDataObject<>, "ConditionalEventChartData")
};
