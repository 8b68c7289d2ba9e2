#pragma once
// The chart of the table "QuilloryWordOptionChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class QuilloryWordOptionChartData : public ChartDataObject<BaseDef, QuilloryWordOptionChartData> {
  KVRT_TYPE(QuilloryWordOptionChartData, ChartDataObject<>, "QuilloryWordOptionChartData")
};
