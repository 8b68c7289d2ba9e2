#pragma once
// The chart of the table "CurrencyChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class CurrencyChartData : public ChartDataObject<BaseDef, CurrencyChartData> {
  KVRT_TYPE(CurrencyChartData, ChartDataObject<>, "CurrencyChartData")
};
