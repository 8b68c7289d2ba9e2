#pragma once
// The chart of the table "DailyInteractableChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class DailyInteractableChartData : public ChartDataObject<BaseDef, DailyInteractableChartData> {
  KVRT_TYPE(DailyInteractableChartData, ChartDataObject<>, "DailyInteractableChartData")
};
