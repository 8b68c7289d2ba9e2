#pragma once
// The chart of the table "FactsChart": the facts of the learning screens.
#include "data/ChartDataObject.h"
#include "data/features/BookDefs.h"

class FactsChartData : public ChartDataObject<FactsDef, FactsChartData> {
  KVRT_TYPE(FactsChartData, ChartDataObject<>, "FactsChartData")
};
