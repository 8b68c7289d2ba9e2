#pragma once
// The chart of the table "HighlightChart": featured items. ShowHighlight opens the highlight
// window through the window seam (set by the window's code; unset opens nothing).
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "data/ChartDataObject.h"
#include "data/catalogue/OfferDefs.h"

class HighlightChartData : public ChartDataObject<HighlightDef, HighlightChartData> {
  KVRT_TYPE(HighlightChartData, ChartDataObject<>, "HighlightChartData")

 public:
  struct Environment {
    // The item-highlight window's OpenWindow (highlight def, analytics tag).
    std::function<void(std::shared_ptr<HighlightDef>, const std::string&)> openItemHighlightWindow;
  };
  static Environment& Env();

  static void ShowHighlight(std::string_view inDefID);
  // The purchasable def of the highlight's item (the second '&' element); none for "-1".
  static std::shared_ptr<PurchasableDef> PurchasableToHighlight(const HighlightDef& inHighlight);
  // The first highlight of the chart's id list whose item has the def's id and inventory kind;
  // a pet adoption token stands for the adoption-token item "67573".
  static std::shared_ptr<HighlightDef> HighlightByPurchasable(const PurchasableDef* inDef);
};
