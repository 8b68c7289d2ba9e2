#pragma once
// The chart of the table "SystemLocalizationChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class SystemLocalizationChartData : public ChartDataObject<BaseDef, SystemLocalizationChartData> {
  KVRT_TYPE(SystemLocalizationChartData, ChartDataObject<>, "SystemLocalizationChartData")
};
