/*
 * Ties TravelingSalesmanDef to a chart class of its own; lookups by id are inherited from
 * ChartDataObject.
 */
#pragma once
// The chart of the table "TravelingSalesmanChart".
#include "data/ChartDataObject.h"
#include "data/catalogue/WorldFeatureDefs.h"

class TravelingSalesmanChartData : public ChartDataObject<TravelingSalesmanDef, TravelingSalesmanChartData> {
  KVRT_TYPE(TravelingSalesmanChartData, ChartDataObject<>, "TravelingSalesmanChartData")
};
