#pragma once
// The chart of the table "PartyChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class PartyChartData : public ChartDataObject<BaseDef, PartyChartData> {
  KVRT_TYPE(PartyChartData, ChartDataObject<>, "PartyChartData")
};
