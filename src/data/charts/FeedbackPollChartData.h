#pragma once
// The chart of the table "FeedbackPollChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class FeedbackPollChartData : public ChartDataObject<BaseDef, FeedbackPollChartData> {
  KVRT_TYPE(FeedbackPollChartData, ChartDataObject<>, "FeedbackPollChartData")
};
