#pragma once
// The chart of the table "AvatarEyeChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class AvatarEyeChartData : public ChartDataObject<BaseDef, AvatarEyeChartData> {
  KVRT_TYPE(AvatarEyeChartData, ChartDataObject<>, "AvatarEyeChartData")
};
