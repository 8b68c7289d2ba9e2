#pragma once
// The chart of the table "URLChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class URLChartData : public ChartDataObject<BaseDef, URLChartData> {
  KVRT_TYPE(URLChartData, ChartDataObject<>, "URLChartData")
};
