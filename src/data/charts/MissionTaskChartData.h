#pragma once
// The chart of the table "MissionTaskChart": the tasks of the missions.
#include "data/ChartDataObject.h"
#include "data/features/MissionDefs.h"

class MissionTaskChartData : public ChartDataObject<MissionTaskDef, MissionTaskChartData> {
  KVRT_TYPE(MissionTaskChartData, ChartDataObject<>, "MissionTaskChartData")
};
