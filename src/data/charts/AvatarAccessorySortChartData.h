#pragma once
// The chart of the table "AvatarAccessorySortChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class AvatarAccessorySortChartData : public ChartDataObject<BaseDef, AvatarAccessorySortChartData> {
  KVRT_TYPE(AvatarAccessorySortChartData, ChartDataObject<>, "AvatarAccessorySortChartData")
};
