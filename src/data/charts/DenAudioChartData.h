#pragma once
// The chart of the table "DenAudioChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class DenAudioChartData : public ChartDataObject<BaseDef, DenAudioChartData> {
  KVRT_TYPE(DenAudioChartData, ChartDataObject<>, "DenAudioChartData")
};
