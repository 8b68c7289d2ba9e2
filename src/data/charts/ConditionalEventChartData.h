#pragma once
// The chart of the table "ConditionalEventChart".
#include "data/ChartDataObject.h"
#include "data/features/SocialEventDefs.h"

class ConditionalEventChartData : public ChartDataObject<ConditionalEventDef, ConditionalEventChartData> {
  KVRT_TYPE(ConditionalEventChartData, ChartDataObject<>, "ConditionalEventChartData")
};
