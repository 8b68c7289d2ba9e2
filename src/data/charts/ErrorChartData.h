#pragma once
// The chart of the table "ErrorChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class ErrorChartData : public ChartDataObject<BaseDef, ErrorChartData> {
  KVRT_TYPE(ErrorChartData, ChartDataObject<>, "ErrorChartData")
};
