#pragma once
// The chart of the table "NPCChart": the world characters.
#include "data/ChartDataObject.h"
#include "data/features/NPCDefs.h"

class NPCChartData : public ChartDataObject<NPCDef, NPCChartData> {
  KVRT_TYPE(NPCChartData, ChartDataObject<>, "NPCChartData")
};
