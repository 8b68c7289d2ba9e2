#pragma once
// The chart of the table "RoomEventChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class RoomEventChartData : public ChartDataObject<BaseDef, RoomEventChartData> {
  KVRT_TYPE(RoomEventChartData, ChartDataObject<>, "RoomEventChartData")
};
