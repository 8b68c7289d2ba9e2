#pragma once
// The chart of the table "ExchangeShopChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class ExchangeShopChartData : public ChartDataObject<BaseDef, ExchangeShopChartData> {
  KVRT_TYPE(ExchangeShopChartData, ChartDataObject<>, "ExchangeShopChartData")
};
