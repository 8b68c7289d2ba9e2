#pragma once
// The chart of the table "ManifestChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class ManifestChartData : public ChartDataObject<BaseDef, ManifestChartData> {
  KVRT_TYPE(ManifestChartData, ChartDataObject<>, "ManifestChartData")

 public:
  std::string DatabaseName() const override { return "charts_bundles"; }
  bool PlatformSpecific() const override { return true; }
};
