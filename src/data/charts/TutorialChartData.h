#pragma once
// The chart of the table "TutorialChart".
#include "data/ChartDataObject.h"
#include "data/features/InterfaceDefs.h"

class TutorialChartData : public ChartDataObject<TutorialDef, TutorialChartData> {
  KVRT_TYPE(TutorialChartData, ChartDataObject<>, "TutorialChartData")
};
