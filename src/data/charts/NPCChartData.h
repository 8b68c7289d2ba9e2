#pragma once
// The chart of the table "NPCChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class NPCChartData : public ChartDataObject<BaseDef, NPCChartData> {
  KVRT_TYPE(NPCChartData, ChartDataObject<>, "NPCChartData")
};
