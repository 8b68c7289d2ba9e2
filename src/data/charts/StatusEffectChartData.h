#pragma once
// The chart of the table "StatusEffectChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class StatusEffectChartData : public ChartDataObject<BaseDef, StatusEffectChartData> {
  KVRT_TYPE(StatusEffectChartData, ChartDataObject<>, "StatusEffectChartData")
};
