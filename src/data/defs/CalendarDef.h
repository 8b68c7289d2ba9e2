#pragma once
// Calendar defs. Only the day kinds so far; the def's fields and availability test come with
// the chart data.
#include <cstdint>

class CalendarDef {
 public:
  enum class EDate : int32_t {
    MONDAY = 0,
    TUESDAY = 1,
    WEDNESDAY = 2,
    THURSDAY = 3,
    FRIDAY = 4,
    SATURDAY = 5,
    SUNDAY = 6,
    RANGE = 7,
    EVERYDAY = 8,
    SPECIFICDAY = 9,
  };
};
