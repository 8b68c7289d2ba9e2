#pragma once
// The chart of the table "NPCTraderChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class NPCTraderChartData : public ChartDataObject<BaseDef, NPCTraderChartData> {
  KVRT_TYPE(NPCTraderChartData, ChartDataObject<>, "NPCTraderChartData")
};
