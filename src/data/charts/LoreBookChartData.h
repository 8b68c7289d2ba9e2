#pragma once
// The chart of the table "LoreBookChart": lore books and their cutscene lists.
#include "data/ChartDataObject.h"
#include "data/features/BookDefs.h"

class LoreBookChartData : public ChartDataObject<LoreBookDef, LoreBookChartData> {
  KVRT_TYPE(LoreBookChartData, ChartDataObject<>, "LoreBookChartData")
};
