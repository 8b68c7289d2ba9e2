#pragma once
// The chart of the table "DenAccessoryChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BundledDef.h"

class DenAccessoryChartData : public ChartDataObject<BundledDef, DenAccessoryChartData> {
  KVRT_TYPE(DenAccessoryChartData, ChartDataObject<>, "DenAccessoryChartData")

 public:
  std::string BundleRoot() const override { return "DenAccessories/"; }
  bool SortInEditor() const override { return true; }
};
