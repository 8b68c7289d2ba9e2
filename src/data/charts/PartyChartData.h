#pragma once
// The chart of the table "PartyChart".
#include "data/ChartDataObject.h"
#include "data/features/SocialEventDefs.h"

class PartyChartData : public ChartDataObject<PartyDef, PartyChartData> {
  KVRT_TYPE(PartyChartData, ChartDataObject<>, "PartyChartData")
};
