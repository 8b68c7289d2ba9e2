/*
 * Ties the crest icon defs to their chart and overrides the bundle root with the icon folder,
 * trailing slash included.
 */
#pragma once
// The chart of the table "PackCrestIconChart".
#include <string>

#include "data/ChartDataObject.h"
#include "data/features/SocialEventDefs.h"

class PackCrestIconChartData : public ChartDataObject<PackCrestIconDef, PackCrestIconChartData> {
  KVRT_TYPE(PackCrestIconChartData, ChartDataObject<>, "PackCrestIconChartData")

 public:
  std::string BundleRoot() const override { return "Images/Crests/Icons/"; }
};
