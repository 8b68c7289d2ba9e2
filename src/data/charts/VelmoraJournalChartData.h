#pragma once
// The chart of the table "VelmoraJournalChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class VelmoraJournalChartData : public ChartDataObject<BaseDef, VelmoraJournalChartData> {
  KVRT_TYPE(VelmoraJournalChartData, ChartDataObject<>, "VelmoraJournalChartData")
};
