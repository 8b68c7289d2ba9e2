#pragma once
// The chart of the table "CutsceneChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class CutsceneChartData : public ChartDataObject<BaseDef, CutsceneChartData> {
  KVRT_TYPE(CutsceneChartData, ChartDataObject<>, "CutsceneChartData")
};
