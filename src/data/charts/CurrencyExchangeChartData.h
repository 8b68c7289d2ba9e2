#pragma once
// The chart of the table "CurrencyExchangeChart": items that turn one currency into another.
#include "data/ChartDataObject.h"
#include "data/catalogue/CurrencyDef.h"

class CurrencyExchangeChartData : public ChartDataObject<CurrencyExchangeDef, CurrencyExchangeChartData> {
  KVRT_TYPE(CurrencyExchangeChartData, ChartDataObject<>, "CurrencyExchangeChartData")
};
