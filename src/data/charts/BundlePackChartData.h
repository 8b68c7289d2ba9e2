#pragma once
// The chart of the table "BundlePackChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class BundlePackChartData : public ChartDataObject<BaseDef, BundlePackChartData> {
  KVRT_TYPE(BundlePackChartData, ChartDataObject<>, "BundlePackChartData")
};
