#pragma once
// The chart of the table "JourneyBookItemChart": the entries of the journey book.
#include "data/ChartDataObject.h"
#include "data/features/BookDefs.h"

class JourneyBookItemChartData : public ChartDataObject<JourneyBookItemDef, JourneyBookItemChartData> {
  KVRT_TYPE(JourneyBookItemChartData, ChartDataObject<>, "JourneyBookItemChartData")
};
