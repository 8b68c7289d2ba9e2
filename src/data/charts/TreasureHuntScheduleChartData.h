/*
 * Ties TreasureHuntScheduleDef to a chart class of its own; lookups by id are inherited from
 * ChartDataObject.
 */
#pragma once
// The chart of the table "TreasureHuntScheduleChart".
#include "data/ChartDataObject.h"
#include "data/features/SocialEventDefs.h"

class TreasureHuntScheduleChartData : public ChartDataObject<TreasureHuntScheduleDef, TreasureHuntScheduleChartData> {
  KVRT_TYPE(TreasureHuntScheduleChartData, ChartDataObject<>, "TreasureHuntScheduleChartData")
};
