#pragma once
// The chart of the table "DenAccessoryChart".
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/DenDefs.h"

class DenAccessoryChartData : public ChartDataObject<DenAccessoryDef, DenAccessoryChartData> {
  KVRT_TYPE(DenAccessoryChartData, ChartDataObject<>, "DenAccessoryChartData")

 public:
  std::string BundleRoot() const override { return "DenAccessories/"; }
  bool SortInEditor() const override { return true; }
};
