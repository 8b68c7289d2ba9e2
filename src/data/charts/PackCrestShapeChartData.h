#pragma once
// The chart of the table "PackCrestShapeChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BundledDef.h"

class PackCrestShapeChartData : public ChartDataObject<BundledDef, PackCrestShapeChartData> {
  KVRT_TYPE(PackCrestShapeChartData, ChartDataObject<>, "PackCrestShapeChartData")

 public:
  std::string BundleRoot() const override { return "Images/Crests/Shapes/"; }
};
