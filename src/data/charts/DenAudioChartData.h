#pragma once
// The chart of the table "DenAudioChart".
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/DenDefs.h"

class DenAudioChartData : public ChartDataObject<DenAudioDef, DenAudioChartData> {
  KVRT_TYPE(DenAudioChartData, ChartDataObject<>, "DenAudioChartData")
};
