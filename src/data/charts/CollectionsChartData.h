#pragma once
// The chart of the table "CollectionsChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class CollectionsChartData : public ChartDataObject<BaseDef, CollectionsChartData> {
  KVRT_TYPE(CollectionsChartData, ChartDataObject<>, "CollectionsChartData")
};
