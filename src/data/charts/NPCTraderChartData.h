#pragma once
// The chart of the table "NPCTraderChart": the trader's offers, one per day by their dates.
#include <memory>

#include "data/ChartDataObject.h"
#include "data/catalogue/TimedOfferDefs.h"

class NPCTraderChartData : public ChartDataObject<NPCTraderDef, NPCTraderChartData> {
  KVRT_TYPE(NPCTraderChartData, ChartDataObject<>, "NPCTraderChartData")

 public:
  // The first offer of the chart's list whose dates enclose the world time; none otherwise.
  static std::shared_ptr<NPCTraderDef> GetActiveTraderDef();
};
