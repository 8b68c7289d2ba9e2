#pragma once
// The chart of the table "RoomEventChart".
#include "data/ChartDataObject.h"
#include "data/features/SocialEventDefs.h"

class RoomEventChartData : public ChartDataObject<RoomEventDef, RoomEventChartData> {
  KVRT_TYPE(RoomEventChartData, ChartDataObject<>, "RoomEventChartData")
};
