#pragma once
// The chart of the table "LevelChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BundledDef.h"

class LevelChartData : public ChartDataObject<BundledDef, LevelChartData> {
  KVRT_TYPE(LevelChartData, ChartDataObject<>, "LevelChartData")

 public:
  std::string BundleRoot() const override { return "Levels/"; }
};
