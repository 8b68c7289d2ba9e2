#pragma once
// The chart of the table "RoomObjectChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class RoomObjectChartData : public ChartDataObject<BaseDef, RoomObjectChartData> {
  KVRT_TYPE(RoomObjectChartData, ChartDataObject<>, "RoomObjectChartData")
};
