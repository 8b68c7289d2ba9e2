#pragma once
// The chart of the table "AnalyticsChart": analytics event descriptions, read by the analytics
// sender with a def looked up by id.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/AnalyticsDef.h"

class AnalyticsChartData : public ChartDataObject<AnalyticsDef, AnalyticsChartData> {
  KVRT_TYPE(AnalyticsChartData, ChartDataObject<>, "AnalyticsChartData")
};
