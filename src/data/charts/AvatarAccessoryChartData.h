#pragma once
// The chart of the table "AvatarAccessoryChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BundledDef.h"

class AvatarAccessoryChartData : public ChartDataObject<BundledDef, AvatarAccessoryChartData> {
  KVRT_TYPE(AvatarAccessoryChartData, ChartDataObject<>, "AvatarAccessoryChartData")

 public:
  std::string BundleRoot() const override { return "AvatarAccessories/"; }
  bool SortInEditor() const override { return true; }
};
