#pragma once
// The chart of the table "ImageChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class ImageChartData : public ChartDataObject<BaseDef, ImageChartData> {
  KVRT_TYPE(ImageChartData, ChartDataObject<>, "ImageChartData")
};
