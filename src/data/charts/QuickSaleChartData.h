#pragma once
// The chart of the table "QuickSaleChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class QuickSaleChartData : public ChartDataObject<BaseDef, QuickSaleChartData> {
  KVRT_TYPE(QuickSaleChartData, ChartDataObject<>, "QuickSaleChartData")
};
