/*
 * Binds ExchangeShopEntryDef to the shared chart base, which supplies the lookups; nothing is
 * added to them here.
 */
#pragma once
// The chart of the table "ExchangeShopEntryChart".
#include "data/ChartDataObject.h"
#include "data/catalogue/ExchangeShopDefs.h"

class ExchangeShopEntryChartData : public ChartDataObject<ExchangeShopEntryDef, ExchangeShopEntryChartData> {
  KVRT_TYPE(ExchangeShopEntryChartData, ChartDataObject<>, "ExchangeShopEntryChartData")
};
