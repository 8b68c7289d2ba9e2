#pragma once
// The chart of the table "ExchangeShopEntryChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class ExchangeShopEntryChartData : public ChartDataObject<BaseDef, ExchangeShopEntryChartData> {
  KVRT_TYPE(ExchangeShopEntryChartData, ChartDataObject<>, "ExchangeShopEntryChartData")
};
