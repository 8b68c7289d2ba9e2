#pragma once
// The chart of the table "ImageChart": images kept in asset bundles, with seasonal variants.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/ImageDef.h"

class ImageChartData : public ChartDataObject<ImageDef, ImageChartData> {
  KVRT_TYPE(ImageChartData, ChartDataObject<>, "ImageChartData")
};
