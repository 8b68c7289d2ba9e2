#pragma once
// The chart of the table "DenAccessoryChart".
#include <memory>
#include <string>
#include <vector>

#include "data/ChartDataObject.h"
#include "data/defs/DenDefs.h"

class DenAccessoryInfo;

class DenAccessoryChartData : public ChartDataObject<DenAccessoryDef, DenAccessoryChartData> {
  KVRT_TYPE(DenAccessoryChartData, ChartDataObject<>, "DenAccessoryChartData")

 public:
  std::string BundleRoot() const override { return "DenAccessories/"; }
  bool SortInEditor() const override { return true; }

  // The local player's den-item records whose def is a DNA vial, in inventory order (a new
  // list; empty without a local player).
  static std::vector<std::shared_ptr<DenAccessoryInfo>> GetDNAList();
};
