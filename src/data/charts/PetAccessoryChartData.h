#pragma once
// The chart of the table "PetAccessoryChart": pet accessories, read as accessory defs.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/AvatarAccessoryDef.h"

class PetAccessoryChartData : public ChartDataObject<AvatarAccessoryDef, PetAccessoryChartData> {
  KVRT_TYPE(PetAccessoryChartData, ChartDataObject<>, "PetAccessoryChartData")

 public:
  std::string BundleRoot() const override { return "AvatarAccessories/"; }
  bool SortInEditor() const override { return true; }
};
