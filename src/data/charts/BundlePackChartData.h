#pragma once
// The chart of the table "BundlePackChart": sets of animals, dens and items sold together.
#include <memory>

#include "data/ChartDataObject.h"
#include "data/catalogue/OfferDefs.h"

class BundlePackChartData : public ChartDataObject<BundlePackDef, BundlePackChartData> {
  KVRT_TYPE(BundlePackChartData, ChartDataObject<>, "BundlePackChartData")

 public:
  // The first pack of the id list that is available to buy and lists the def's id among its
  // avatars (for an animal or pet def) or its dens (any other def); none for none.
  static std::shared_ptr<BundlePackDef> AvailableBundle(const PurchasableDef* inDef);
};
