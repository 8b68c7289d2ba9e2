#pragma once
// The chart of the table "AvatarPatternChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class AvatarPatternChartData : public ChartDataObject<BaseDef, AvatarPatternChartData> {
  KVRT_TYPE(AvatarPatternChartData, ChartDataObject<>, "AvatarPatternChartData")
};
