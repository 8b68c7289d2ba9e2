#pragma once
// The chart of the table "BundleIDChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class BundleIDChartData : public ChartDataObject<BaseDef, BundleIDChartData> {
  KVRT_TYPE(BundleIDChartData, ChartDataObject<>, "BundleIDChartData")
};
