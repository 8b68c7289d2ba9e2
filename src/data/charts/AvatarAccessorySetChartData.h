#pragma once
// The chart of the table "AvatarAccessorySetChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class AvatarAccessorySetChartData : public ChartDataObject<BaseDef, AvatarAccessorySetChartData> {
  KVRT_TYPE(AvatarAccessorySetChartData, ChartDataObject<>, "AvatarAccessorySetChartData")
};
