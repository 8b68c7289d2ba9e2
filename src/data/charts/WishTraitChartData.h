#pragma once
// The chart of the table "WishTraitChart".
#include "data/ChartDataObject.h"
#include "data/catalogue/WishDefs.h"

class WishTraitChartData : public ChartDataObject<WishTraitDef, WishTraitChartData> {
  KVRT_TYPE(WishTraitChartData, ChartDataObject<>, "WishTraitChartData")
};
