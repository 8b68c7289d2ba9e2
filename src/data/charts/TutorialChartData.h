#pragma once
// The chart of the table "TutorialChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class TutorialChartData : public ChartDataObject<BaseDef, TutorialChartData> {
  KVRT_TYPE(TutorialChartData, ChartDataObject<>, "TutorialChartData")
};
