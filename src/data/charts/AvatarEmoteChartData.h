#pragma once
// The chart of the table "AvatarEmoteChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class AvatarEmoteChartData : public ChartDataObject<BaseDef, AvatarEmoteChartData> {
  KVRT_TYPE(AvatarEmoteChartData, ChartDataObject<>, "AvatarEmoteChartData")
};
