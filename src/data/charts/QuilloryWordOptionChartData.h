#pragma once
// The chart of the table "QuilloryWordOptionChart": the word choices of the word game.
#include "data/ChartDataObject.h"
#include "data/features/WordGameDefs.h"

class QuilloryWordOptionChartData : public ChartDataObject<MadLibsWordOptionDef, QuilloryWordOptionChartData> {
  KVRT_TYPE(QuilloryWordOptionChartData, ChartDataObject<>, "QuilloryWordOptionChartData")
};
