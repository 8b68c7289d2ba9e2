#pragma once
// The chart of the table "NotificationChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class NotificationChartData : public ChartDataObject<BaseDef, NotificationChartData> {
  KVRT_TYPE(NotificationChartData, ChartDataObject<>, "NotificationChartData")
};
