#pragma once
// The chart of the table "QuickSaleChart": timed prices of single items.
#include <memory>
#include <string_view>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "data/ChartDataObject.h"
#include "data/catalogue/StoreDefs.h"

class QuickSaleChartData : public ChartDataObject<QuickSaleDef, QuickSaleChartData> {
  KVRT_TYPE(QuickSaleChartData, ChartDataObject<>, "QuickSaleChartData")

 public:
  QuickSaleChartData() = default;
  QuickSaleChartData(const QuickSaleChartData& other) : ChartDataObject(other) {}

  // The first sale of the chart's id list whose sale item is the def; none for none. The sale
  // of each item is indexed once per chart load.
  static std::shared_ptr<QuickSaleDef> GetDefWithPurchasable(const BaseDef* inDef);

 private:
  std::optional<std::unordered_map<std::string, std::shared_ptr<QuickSaleDef>>> byItem_;
};
