#pragma once
// The chart of the table "PetChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BundledDef.h"

class PetChartData : public ChartDataObject<BundledDef, PetChartData> {
  KVRT_TYPE(PetChartData, ChartDataObject<>, "PetChartData")

 public:
  std::string BundleRoot() const override { return "Avatars/"; }
};
