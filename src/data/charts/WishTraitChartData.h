#pragma once
// The chart of the table "WishTraitChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class WishTraitChartData : public ChartDataObject<BaseDef, WishTraitChartData> {
  KVRT_TYPE(WishTraitChartData, ChartDataObject<>, "WishTraitChartData")
};
