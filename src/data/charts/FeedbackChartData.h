#pragma once
// The chart of the table "FeedbackChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class FeedbackChartData : public ChartDataObject<BaseDef, FeedbackChartData> {
  KVRT_TYPE(FeedbackChartData, ChartDataObject<>, "FeedbackChartData")
};
