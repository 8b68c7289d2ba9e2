/*
 * Ties the crest pattern defs to their chart and sets the folder, with its trailing slash, that
 * serves as their bundle root.
 */
#pragma once
// The chart of the table "PackCrestPatternChart".
#include <string>

#include "data/ChartDataObject.h"
#include "data/features/SocialEventDefs.h"

class PackCrestPatternChartData : public ChartDataObject<PackCrestPatternDef, PackCrestPatternChartData> {
  KVRT_TYPE(PackCrestPatternChartData, ChartDataObject<>, "PackCrestPatternChartData")

 public:
  std::string BundleRoot() const override { return "Images/Crests/Patterns/"; }
};
