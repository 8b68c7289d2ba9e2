#pragma once
// Calendar defs. Only the day kinds so far; the def's fields and availability test come with
// the chart data.
#include "data/defs/CalendarDefEDate.h"

class CalendarDef {
 public:
  using EDate = CalendarDefEDate;
};
