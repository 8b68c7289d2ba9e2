#pragma once
// The chart of the table "ExchangeShopChart".
#include "data/ChartDataObject.h"
#include "data/catalogue/ExchangeShopDefs.h"

class ExchangeShopChartData : public ChartDataObject<ExchangeShopDef, ExchangeShopChartData> {
  KVRT_TYPE(ExchangeShopChartData, ChartDataObject<>, "ExchangeShopChartData")
};
