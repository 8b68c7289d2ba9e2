#pragma once
// The chart of the table "EBookChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class EBookChartData : public ChartDataObject<BaseDef, EBookChartData> {
  KVRT_TYPE(EBookChartData, ChartDataObject<>, "EBookChartData")
};
