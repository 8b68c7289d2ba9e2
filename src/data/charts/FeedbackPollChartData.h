#pragma once
// The chart of the table "FeedbackPollChart".
#include "data/ChartDataObject.h"
#include "data/features/FeedbackDefs.h"

class FeedbackPollChartData : public ChartDataObject<FeedbackPollDef, FeedbackPollChartData> {
  KVRT_TYPE(FeedbackPollChartData, ChartDataObject<>, "FeedbackPollChartData")
};
