#pragma once
// The chart of the table "NPCDialogueChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class NPCDialogueChartData : public ChartDataObject<BaseDef, NPCDialogueChartData> {
  KVRT_TYPE(NPCDialogueChartData, ChartDataObject<>, "NPCDialogueChartData")
};
