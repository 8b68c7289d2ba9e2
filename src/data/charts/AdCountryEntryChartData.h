#pragma once
// The chart of the table "AdCountryEntryChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class AdCountryEntryChartData : public ChartDataObject<BaseDef, AdCountryEntryChartData> {
  KVRT_TYPE(AdCountryEntryChartData, ChartDataObject<>, "AdCountryEntryChartData")
};
