#pragma once
// The chart of the table "ContestsChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class ContestsChartData : public ChartDataObject<BaseDef, ContestsChartData> {
  KVRT_TYPE(ContestsChartData, ChartDataObject<>, "ContestsChartData")
};
