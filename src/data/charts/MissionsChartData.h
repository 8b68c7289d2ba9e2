#pragma once
// The chart of the table "MissionsChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class MissionsChartData : public ChartDataObject<BaseDef, MissionsChartData> {
  KVRT_TYPE(MissionsChartData, ChartDataObject<>, "MissionsChartData")
};
