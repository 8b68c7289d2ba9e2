#pragma once
// The chart of the table "CurrencyChart": the pile defs of the currencies.
//
// GetCurrencyDefByTypeAndAmount picks the pile of an amount by the thresholds of the global
// settings (0 when a setting is missing): gems by pawful, small and medium pile; sapphires by
// one, two, three and the small, medium, large and extra-large piles; any amount of 0 or more
// of tickets, phantom coins and paint seeds has one pile; other currencies and negative
// amounts of those three have none.
#include <cstdint>
#include <memory>

#include "data/ChartDataObject.h"
#include "data/catalogue/CurrencyDef.h"

class CurrencyChartData : public ChartDataObject<CurrencyDef, CurrencyChartData> {
  KVRT_TYPE(CurrencyChartData, ChartDataObject<>, "CurrencyChartData")

 public:
  static std::shared_ptr<CurrencyDef> GetCurrencyDefByTypeAndAmount(CurrencyType inType, int32_t inAmount);
};
