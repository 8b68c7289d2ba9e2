#pragma once
// The chart of the table "ExpeditionChart": pet expeditions.
#include "data/ChartDataObject.h"
#include "data/catalogue/TimedOfferDefs.h"

class ExpeditionChartData : public ChartDataObject<ExpeditionDef, ExpeditionChartData> {
  KVRT_TYPE(ExpeditionChartData, ChartDataObject<>, "ExpeditionChartData")
};
