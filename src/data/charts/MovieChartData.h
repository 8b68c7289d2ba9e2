#pragma once
// The chart of the table "MovieChart": movies with their platforms and dates.
#include "data/ChartDataObject.h"
#include "data/features/BookDefs.h"

class MovieChartData : public ChartDataObject<MovieDef, MovieChartData> {
  KVRT_TYPE(MovieChartData, ChartDataObject<>, "MovieChartData")
};
