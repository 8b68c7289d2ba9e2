#pragma once
// The chart of the table "BundleIDChart".
#include "data/ChartDataObject.h"
#include "data/catalogue/OfferDefs.h"

class BundleIDChartData : public ChartDataObject<BundleIDDef, BundleIDChartData> {
  KVRT_TYPE(BundleIDChartData, ChartDataObject<>, "BundleIDChartData")
};
