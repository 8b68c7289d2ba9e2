#pragma once
// The chart of the table "PackCrestPatternChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BundledDef.h"

class PackCrestPatternChartData : public ChartDataObject<BundledDef, PackCrestPatternChartData> {
  KVRT_TYPE(PackCrestPatternChartData, ChartDataObject<>, "PackCrestPatternChartData")

 public:
  std::string BundleRoot() const override { return "Images/Crests/Patterns/"; }
};
