#pragma once
// The chart of the table "CurrencyExchangeChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class CurrencyExchangeChartData : public ChartDataObject<BaseDef, CurrencyExchangeChartData> {
  KVRT_TYPE(CurrencyExchangeChartData, ChartDataObject<>, "CurrencyExchangeChartData")
};
