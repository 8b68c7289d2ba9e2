#pragma once
// A time window by which the game switches content on and off: a weekday, every day, a date
// range or a specific day with a time of day. Dates are ticks without a time zone, compared
// with the world clock (CoreDateUtils::Now) as written; ranges include their start and exclude
// their end, and a stored end covers its whole day. 0 ticks means no date.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/defs/BaseDef.h"
#include "data/defs/CalendarDefEDate.h"
#include "engine/Color.h"
#include "util/DateTime.h"

namespace Engine {
class GameObject;
}

class CalendarDef : public BaseDef {
  KVRT_TYPE(CalendarDef, BaseDef, "CalendarDef")

 public:
  using EDate = CalendarDefEDate;

  // A store item's badge: the group shown or hidden, the label's text and the background colour.
  struct StoreStatus {
    Engine::GameObject* groupStatus = nullptr;
    std::string labelStoreStatus;
    Engine::Color spriteStoreStatusBG;
  };

  EDate dateType = static_cast<EDate>(-1);

  void LoadEntry() override;

  int64_t RangeStart() const { return _rangeStart; }
  int64_t RangeEnd() const { return _rangeEnd; }
  int64_t rangeStart() const { return _rangeStart; }
  int64_t rangeEnd() const { return _rangeEnd; }
  // A range given directly instead of read from a row (tests).
  void SetRange(int64_t start, int64_t end) {
    _rangeStart = start;
    _rangeEnd = end;
  }
  int64_t specificDay() const { return specificDay_; }
  const std::optional<std::vector<std::string>>& specificDayTime() const { return specificDayTime_; }
  int32_t specificDayHours() const { return specificDayHours_; }
  int32_t specificDayMinutes() const { return specificDayMinutes_; }

  bool IsAvailable() const;
  bool IsAvailableTomorrow() const;
  // The part of the range passed, 0 to 1, in single precision.
  float LerpValue() const;
  // Raises std::out_of_range beyond the range of dates.
  DateTime SpecificDateAndTime() const;
  DateTime GetLocalPlayersSpecificDateAndTime() const;
  // Zero without a specific day; negative once passed.
  TimeSpan SpanUntilSpecificDayTime() const;
  double TotalSecondsUntilSpecificDayTime() const;
  bool HasPlayedEvent() const { return TotalSecondsUntilSpecificDayTime() <= 0; }
  TimeSpan TimeToRangeStart() const;
  TimeSpan TimeToRangeEnd() const;

  // Time left to the range's end: "hh:mm:ss" below a day with countdownLastDay, else a day count.
  std::string GetCountdownText(bool countdownLastDay) const;
  // Time to the range's start, likewise.
  std::string GetCountupText(bool countdownLastDay) const;
  void SetCalandarStatus(StoreStatus& status) const;

 private:
  int64_t TimeOfDayTicks() const;

  int64_t _rangeStart = 0;
  int64_t _rangeEnd = 0;
  int64_t specificDay_ = 0;
  std::optional<std::vector<std::string>> specificDayTime_;
  int32_t specificDayHours_ = 0;
  int32_t specificDayMinutes_ = 0;
};
