#pragma once
// The chart of the table "RewardChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class RewardChartData : public ChartDataObject<BaseDef, RewardChartData> {
  KVRT_TYPE(RewardChartData, ChartDataObject<>, "RewardChartData")
};
