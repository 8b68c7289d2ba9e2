#pragma once
// The chart of the table "PotionChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class PotionChartData : public ChartDataObject<BaseDef, PotionChartData> {
  KVRT_TYPE(PotionChartData, ChartDataObject<>, "PotionChartData")
};
