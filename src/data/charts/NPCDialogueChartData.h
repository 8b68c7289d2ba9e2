#pragma once
// The chart of the table "NPCDialogueChart": the lines of the world characters.
#include "data/ChartDataObject.h"
#include "data/features/NPCDefs.h"

class NPCDialogueChartData : public ChartDataObject<NPCDialogueDef, NPCDialogueChartData> {
  KVRT_TYPE(NPCDialogueChartData, ChartDataObject<>, "NPCDialogueChartData")
};
