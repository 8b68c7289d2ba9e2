#pragma once
// The chart of the table "AdNetworkChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class AdNetworkChartData : public ChartDataObject<BaseDef, AdNetworkChartData> {
  KVRT_TYPE(AdNetworkChartData, ChartDataObject<>, "AdNetworkChartData")
};
