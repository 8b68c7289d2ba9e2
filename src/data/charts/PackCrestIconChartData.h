#pragma once
// The chart of the table "PackCrestIconChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BundledDef.h"

class PackCrestIconChartData : public ChartDataObject<BundledDef, PackCrestIconChartData> {
  KVRT_TYPE(PackCrestIconChartData, ChartDataObject<>, "PackCrestIconChartData")

 public:
  std::string BundleRoot() const override { return "Images/Crests/Icons/"; }
};
