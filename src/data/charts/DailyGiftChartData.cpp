/*
 * Scans the loaded gifts for a date on the asked day.
 */
#include "data/charts/DailyGiftChartData.h"

#include "util/DateTime.h"

std::shared_ptr<DailyGiftDef> DailyGiftChartData::GetDailyGiftForDay(int32_t inDayOfMonth) {
  DailyGiftChartData* chart = instance();
  if (!chart) return nullptr;
  for (const std::shared_ptr<DailyGiftDef>& gift : chart->defList()) {
    const int64_t added = gift->DateAdd();
    // The tick range is checked before a DateTime is built; month and year are not compared.
    if (added > 0 && added <= DateTime::MaxTicks && DateTime(added).Day() == inDayOfMonth) return gift;
  }
  return nullptr;
}
