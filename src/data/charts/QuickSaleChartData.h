#pragma once
// The chart of the table "QuickSaleChart": timed prices of single items.
#include <memory>
#include <string_view>

#include "data/ChartDataObject.h"
#include "data/catalogue/StoreDefs.h"

class QuickSaleChartData : public ChartDataObject<QuickSaleDef, QuickSaleChartData> {
  KVRT_TYPE(QuickSaleChartData, ChartDataObject<>, "QuickSaleChartData")

 public:
  // The first sale of the chart's id list whose sale item is the def; none for none.
  static std::shared_ptr<QuickSaleDef> GetDefWithPurchasable(const BaseDef* inDef);
};
