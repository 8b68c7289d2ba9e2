#pragma once
// The chart of the table "VelmoraJournalChart": the pages of the news journal.
#include "data/ChartDataObject.h"
#include "data/features/BookDefs.h"

class VelmoraJournalChartData : public ChartDataObject<VelmoraJournalDef, VelmoraJournalChartData> {
  KVRT_TYPE(VelmoraJournalChartData, ChartDataObject<>, "VelmoraJournalChartData")
};
