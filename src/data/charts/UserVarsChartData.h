#pragma once
// The chart of the table "UserVarsChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class UserVarsChartData : public ChartDataObject<BaseDef, UserVarsChartData> {
  KVRT_TYPE(UserVarsChartData, ChartDataObject<>, "UserVarsChartData")
};
