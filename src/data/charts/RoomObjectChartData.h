#pragma once
// The chart of the table "RoomObjectChart".
#include "data/ChartDataObject.h"
#include "data/features/SocialEventDefs.h"

class RoomObjectChartData : public ChartDataObject<RoomObjectDef, RoomObjectChartData> {
  KVRT_TYPE(RoomObjectChartData, ChartDataObject<>, "RoomObjectChartData")
};
