#pragma once
// The chart of the table "PartyScheduleChart".
#include "data/ChartDataObject.h"
#include "data/features/SocialEventDefs.h"

class PartyScheduleChartData : public ChartDataObject<PartyScheduleDef, PartyScheduleChartData> {
  KVRT_TYPE(PartyScheduleChartData, ChartDataObject<>, "PartyScheduleChartData")
};
