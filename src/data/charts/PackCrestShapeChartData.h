/*
 * Ties the crest shape defs to their chart; the one thing it adds is their own bundle root, which
 * ends in a slash.
 */
#pragma once
// The chart of the table "PackCrestShapeChart".
#include <string>

#include "data/ChartDataObject.h"
#include "data/features/SocialEventDefs.h"

class PackCrestShapeChartData : public ChartDataObject<PackCrestShapeDef, PackCrestShapeChartData> {
  KVRT_TYPE(PackCrestShapeChartData, ChartDataObject<>, "PackCrestShapeChartData")

 public:
  std::string BundleRoot() const override { return "Images/Crests/Shapes/"; }
};
