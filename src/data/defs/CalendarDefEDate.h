#pragma once
// The day kinds of a calendar def (CalendarDef::EDate), in a leaf header of their own so that the
// date utilities below the data layer name them without the def.
#include <cstdint>

enum class CalendarDefEDate : int32_t {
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
