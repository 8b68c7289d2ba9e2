#pragma once
// Where a door of the holiday gift calendar stands: its object's name is its day of the month.
#include <cstdint>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"

class ZudareziveraGiftCalendar_Door_Loc : public SceneBehaviour {
  KVRT_TYPE(ZudareziveraGiftCalendar_Door_Loc, SceneBehaviour, "ZudareziveraGiftCalendar_Door_Loc")
  KVRT_MEMBERS(ZudareziveraGiftCalendar_Door_Loc)

 public:
  ZudareziveraGiftCalendar_Door_Loc() = default;
  ZudareziveraGiftCalendar_Door_Loc(const ZudareziveraGiftCalendar_Door_Loc& other) = default;

  // The name as a whole number; −1 when it is none.
  int32_t Day() const;
};
