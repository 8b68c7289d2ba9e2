#pragma once
// The chart of the table "WishAttributeChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class WishAttributeChartData : public ChartDataObject<BaseDef, WishAttributeChartData> {
  KVRT_TYPE(WishAttributeChartData, ChartDataObject<>, "WishAttributeChartData")
};
