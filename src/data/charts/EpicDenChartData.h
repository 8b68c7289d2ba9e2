#pragma once
// The chart of the table "EpicDenChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class EpicDenChartData : public ChartDataObject<BaseDef, EpicDenChartData> {
  KVRT_TYPE(EpicDenChartData, ChartDataObject<>, "EpicDenChartData")
};
