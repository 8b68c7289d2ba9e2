#pragma once
// The chart of the table "ListChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class ListChartData : public ChartDataObject<BaseDef, ListChartData> {
  KVRT_TYPE(ListChartData, ChartDataObject<>, "ListChartData")
};
