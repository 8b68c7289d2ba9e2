#pragma once
// The chart of the table "MiniGameBalanceChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class MiniGameBalanceChartData : public ChartDataObject<BaseDef, MiniGameBalanceChartData> {
  KVRT_TYPE(MiniGameBalanceChartData, ChartDataObject<>, "MiniGameBalanceChartData")
};
