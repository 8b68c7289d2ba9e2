#pragma once
// The chart of the table "NotificationChart": the local notifications the notification manager
// schedules.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/NotificationDef.h"

class NotificationChartData : public ChartDataObject<NotificationDef, NotificationChartData> {
  KVRT_TYPE(NotificationChartData, ChartDataObject<>, "NotificationChartData")
};
