#pragma once
// The chart of the table "MissionTaskChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class MissionTaskChartData : public ChartDataObject<BaseDef, MissionTaskChartData> {
  KVRT_TYPE(MissionTaskChartData, ChartDataObject<>, "MissionTaskChartData")
};
