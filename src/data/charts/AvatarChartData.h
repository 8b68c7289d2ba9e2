#pragma once
// The chart of the table "AvatarChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BundledDef.h"

class AvatarChartData : public ChartDataObject<BundledDef, AvatarChartData> {
  KVRT_TYPE(AvatarChartData, ChartDataObject<>, "AvatarChartData")

 public:
  std::string BundleRoot() const override { return "Avatars/"; }
  bool SortInEditor() const override { return true; }
};
