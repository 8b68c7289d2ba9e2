#pragma once
// The chart of the table "EBookChart": picture books.
#include "data/ChartDataObject.h"
#include "data/features/BookDefs.h"

class EBookChartData : public ChartDataObject<EBookDef, EBookChartData> {
  KVRT_TYPE(EBookChartData, ChartDataObject<>, "EBookChartData")
};
