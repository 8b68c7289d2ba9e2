#pragma once
// The chart of the table "BuddyCardItemsChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class BuddyCardItemsChartData : public ChartDataObject<BaseDef, BuddyCardItemsChartData> {
  KVRT_TYPE(BuddyCardItemsChartData, ChartDataObject<>, "BuddyCardItemsChartData")
};
