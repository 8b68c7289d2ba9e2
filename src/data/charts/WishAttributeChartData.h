#pragma once
// The chart of the table "WishAttributeChart".
#include "data/ChartDataObject.h"
#include "data/catalogue/WishDefs.h"

class WishAttributeChartData : public ChartDataObject<WishAttributeDef, WishAttributeChartData> {
  KVRT_TYPE(WishAttributeChartData, ChartDataObject<>, "WishAttributeChartData")
};
