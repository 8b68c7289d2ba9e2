#pragma once
// The chart of the table "AdCountryEntryChart".
#include "data/ChartDataObject.h"
#include "data/features/InterfaceDefs.h"

class AdCountryEntryChartData : public ChartDataObject<AdCountryEntryDef, AdCountryEntryChartData> {
  KVRT_TYPE(AdCountryEntryChartData, ChartDataObject<>, "AdCountryEntryChartData")
};
