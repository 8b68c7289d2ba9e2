#pragma once
// The chart of the table "DailyGiftChart": the gift of each calendar day.
#include <cstdint>
#include <memory>

#include "data/ChartDataObject.h"
#include "data/catalogue/TimedOfferDefs.h"

class DailyGiftChartData : public ChartDataObject<DailyGiftDef, DailyGiftChartData> {
  KVRT_TYPE(DailyGiftChartData, ChartDataObject<>, "DailyGiftChartData")

 public:
  // The first gift of the chart's list whose "DateAdd" falls on that day of the month; none
  // otherwise (gifts without a date are skipped).
  static std::shared_ptr<DailyGiftDef> GetDailyGiftForDay(int32_t inDayOfMonth);
};
