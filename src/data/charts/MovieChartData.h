#pragma once
// The chart of the table "MovieChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class MovieChartData : public ChartDataObject<BaseDef, MovieChartData> {
  KVRT_TYPE(MovieChartData, ChartDataObject<>, "MovieChartData")
};
