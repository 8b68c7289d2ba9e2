#pragma once
// The chart of the table "QuilloryStoryChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class QuilloryStoryChartData : public ChartDataObject<BaseDef, QuilloryStoryChartData> {
  KVRT_TYPE(QuilloryStoryChartData, ChartDataObject<>, "QuilloryStoryChartData")
};
