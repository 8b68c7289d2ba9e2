#pragma once
// The chart of the table "AvatarActionChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class AvatarActionChartData : public ChartDataObject<BaseDef, AvatarActionChartData> {
  KVRT_TYPE(AvatarActionChartData, ChartDataObject<>, "AvatarActionChartData")
};
