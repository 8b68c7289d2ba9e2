#pragma once
// The chart of the table "CutsceneChart": the cutscenes of the lore books.
#include "data/ChartDataObject.h"
#include "data/features/BookDefs.h"

class CutsceneChartData : public ChartDataObject<CutsceneDef, CutsceneChartData> {
  KVRT_TYPE(CutsceneChartData, ChartDataObject<>, "CutsceneChartData")
};
