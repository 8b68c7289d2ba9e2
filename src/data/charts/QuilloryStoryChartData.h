#pragma once
// The chart of the table "QuilloryStoryChart": the stories of the word game.
#include "data/ChartDataObject.h"
#include "data/features/WordGameDefs.h"

class QuilloryStoryChartData : public ChartDataObject<MadLibsStoryDef, QuilloryStoryChartData> {
  KVRT_TYPE(QuilloryStoryChartData, ChartDataObject<>, "QuilloryStoryChartData")
};
