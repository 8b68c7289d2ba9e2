#pragma once
// The chart of the table "StatusEffectChart".
#include "data/ChartDataObject.h"
#include "data/catalogue/WorldFeatureDefs.h"

class StatusEffectChartData : public ChartDataObject<StatusEffectDef, StatusEffectChartData> {
  KVRT_TYPE(StatusEffectChartData, ChartDataObject<>, "StatusEffectChartData")
};
