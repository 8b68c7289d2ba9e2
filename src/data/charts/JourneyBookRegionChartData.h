#pragma once
// The chart of the table "JourneyBookRegionChart": the regions of the journey book.
#include "data/ChartDataObject.h"
#include "data/features/BookDefs.h"

class JourneyBookRegionChartData : public ChartDataObject<JourneyBookRegionDef, JourneyBookRegionChartData> {
  KVRT_TYPE(JourneyBookRegionChartData, ChartDataObject<>, "JourneyBookRegionChartData")
};
