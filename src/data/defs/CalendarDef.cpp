/*
 * Decides whether a calendar entry is open now or tomorrow, and turns the distance to its bounds
 * into countdown texts and a store badge. LoadEntry normalises the row into tick counts, which the
 * queries compare with the current time at each call, so no answer about availability is cached.
 * The texts and the badge ask IsAvailable first and then measure the span to the start or end of
 * the range.
 */
#include "data/defs/CalendarDef.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/logging/Dbg.h"
#include "data/charts/LocalizationChartData.h"
#include "engine/GameObject.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"
#include "util/core/CoreDateUtils.h"

namespace {

constexpr const char* kDaysLeft = "21027";
constexpr const char* kDayLeft = "21028";
constexpr const char* kOneDay = "20335";
constexpr const char* kXDays = "20340";
constexpr const char* kStoreNew = "17599";
constexpr const char* kStoreLastDay = "25836";

constexpr int64_t kMostHours = 1'000'000;
constexpr int64_t kMostMinutes = 60'000'000;

int64_t NowTicks() { return CoreDateUtils::Now().Ticks(); }

std::string CalendarTwoDigits(int32_t value) {
  std::string text = Invariant::ToString(value);
  return text.size() < 2 ? "0" + text : text;
}

std::string Clock(TimeSpan span) {
  return CalendarTwoDigits(span.Hours()) + ":" + CalendarTwoDigits(span.Minutes()) + ":" + CalendarTwoDigits(span.Seconds());
}

// Whole days, truncated toward zero.
int32_t WholeDays(TimeSpan span) { return static_cast<int32_t>(span.TotalDays()); }

TimeSpan Between(int64_t later, int64_t earlier) { return TimeSpan(later - earlier); }

}  // namespace

void CalendarDef::LoadEntry() {
  BaseDef::LoadEntry();
  dateType = static_cast<EDate>(LoadInt("Date"));
  _rangeStart = LoadDate("RangeStart");
  _rangeEnd = LoadDate("RangeEnd");
  // The stored day is the last one included, so the exclusive end moves on by a day. An absent end
  // must stay 0: with a day added, IsAvailable would take it for a real date.
  if (_rangeEnd >= 1) _rangeEnd += TimeSpan::TicksPerDay;
  specificDay_ = LoadDate("SpecificDay");
  specificDayTime_ = LoadStringList("SpecificDayTime", ':');
  // Reset first, so after a reload a cell without exactly two parts means 00:00; "18:30" gives 18
  // and 30.
  specificDayHours_ = specificDayMinutes_ = 0;
  if (specificDayTime_ && specificDayTime_->size() == 2) {
    const int32_t hours = Invariant::ParseInt32((*specificDayTime_)[0]);
    const int32_t minutes = Invariant::ParseInt32((*specificDayTime_)[1]);
    // Far beyond any time of day the tick arithmetic would overflow: such a cell keeps 00:00.
    if (std::abs(static_cast<int64_t>(hours)) > kMostHours || std::abs(static_cast<int64_t>(minutes)) > kMostMinutes) {
      Dbg::LogError("Invalid SpecificDayTime " + (*specificDayTime_)[0] + ":" + (*specificDayTime_)[1] + " on calendar " + defID);
      return;
    }
    specificDayHours_ = hours;
    specificDayMinutes_ = minutes;
  }
}

bool CalendarDef::IsAvailable() const {
  if (dateType == EDate::EVERYDAY) return true;
  if (dateType != EDate::RANGE) {
    const auto day = static_cast<int32_t>(dateType);
    // Only 0 to 6 are weekdays; SPECIFICDAY (9) and the initial -1 are never available here.
    return day >= 0 && day <= 6 && CoreDateUtils::IsToday(dateType);
  }
  const int64_t now = NowTicks();
  if (_rangeStart <= 0 && _rangeEnd <= 0) return true;
  if (_rangeStart < 1) return now < _rangeEnd;
  if (_rangeEnd < 1) return now >= _rangeStart;
  // When the specific day is the start, the time of day delays the opening; otherwise it extends
  // the end. With 18:30, a range starting on that day opens at 18:30, while another range closes
  // 18 and a half hours after _rangeEnd.
  const int64_t timeOfDay = TimeOfDayTicks();
  if (specificDay_ == _rangeStart) return now >= specificDay_ + timeOfDay && now < _rangeEnd;
  return now >= _rangeStart && now < _rangeEnd + timeOfDay;
}

bool CalendarDef::IsAvailableTomorrow() const {
  if (dateType == EDate::EVERYDAY) return true;
  const auto day = static_cast<int32_t>(dateType);
  if (day >= 0 && day <= 6) return CoreDateUtils::IsTomorrow(dateType);
  if (dateType != EDate::RANGE) return false;
  const int64_t tomorrow = NowTicks() + TimeSpan::TicksPerDay;
  return _rangeStart <= tomorrow && tomorrow < _rangeEnd;
}

float CalendarDef::LerpValue() const {
  if (_rangeStart == _rangeEnd) return 0;
  const float start = static_cast<float>(_rangeStart);
  const float end = static_cast<float>(_rangeEnd);
  // std::clamp needs its lower bound first, so min and max keep the call valid for a range given
  // backwards.
  const float now = std::clamp(static_cast<float>(NowTicks()), std::min(start, end), std::max(start, end));
  // Different tick counts can round to one float: between 2^59 and 2^60 neighbouring floats lie
  // 2^36 apart. This second test prevents a division by zero.
  if (end == start) return 0;
  return std::clamp((now - start) / (end - start), 0.0f, 1.0f);
}

int64_t CalendarDef::TimeOfDayTicks() const {
  return specificDayHours_ * TimeSpan::TicksPerHour + specificDayMinutes_ * TimeSpan::TicksPerMinute;
}

DateTime CalendarDef::SpecificDateAndTime() const { return DateTime(specificDay_).AddTicks(TimeOfDayTicks()); }

DateTime CalendarDef::GetLocalPlayersSpecificDateAndTime() const {
  return DateTime::LocalFromUtc(DateTime(SpecificDateAndTime().Ticks(), DateTimeKind::Utc));
}

TimeSpan CalendarDef::SpanUntilSpecificDayTime() const {
  if (specificDay_ < 1) return TimeSpan(0);
  return Between(specificDay_ + TimeOfDayTicks(), NowTicks());
}

double CalendarDef::TotalSecondsUntilSpecificDayTime() const { return SpanUntilSpecificDayTime().TotalSeconds(); }

TimeSpan CalendarDef::TimeToRangeStart() const { return Between(_rangeStart, NowTicks()); }

TimeSpan CalendarDef::TimeToRangeEnd() const { return Between(_rangeEnd, NowTicks()); }

std::string CalendarDef::GetCountdownText(bool countdownLastDay) const {
  if (!IsAvailable()) return countdownLastDay ? "00:00:00" : LocalizationChartData::Format(kDaysLeft, {"0"});
  const TimeSpan span = TimeToRangeEnd();
  if (span.TotalDays() < 1 && countdownLastDay) return Clock(span);
  // A remaining 1.9 days truncates to 1 and takes kDayLeft; 0.5 days, reached here without
  // countdownLastDay, gives 0 with kDaysLeft.
  const int32_t days = WholeDays(span);
  return LocalizationChartData::Format(days == 1 ? kDayLeft : kDaysLeft, {days});
}

std::string CalendarDef::GetCountupText(bool countdownLastDay) const {
  if (IsAvailable()) return countdownLastDay ? "00:00:00" : LocalizationChartData::Format(kDaysLeft, {"0"});
  const TimeSpan span = TimeToRangeStart();
  if (span.TotalDays() < 1 && countdownLastDay) return Clock(span);
  const int32_t days = WholeDays(span);
  return days == 1 ? LocalizationChartData::GetString(kOneDay) : LocalizationChartData::Format(kXDays, {days});
}

void CalendarDef::SetCalandarStatus(StoreStatus& status) const {
  // Hidden first, so that the returns before a badge is chosen leave none showing.
  SharedUtils::SetActiveUI(status.groupStatus, false);
  if (!IsAvailable()) return;
  const double startDays = TimeToRangeStart().TotalDays();
  const double endDays = TimeToRangeEnd().TotalDays();
  const Engine::Color blue = SharedUtils::SetColor(0, 161, 255, 255);
  const Engine::Color orange = SharedUtils::SetColor(255, 132, 0, 255);
  // An absent end gives a large negative span, which std::abs sends into this branch instead of to
  // the last-day badge. The cast drops fractions, so 30.9 days counts as 30 and goes on to the
  // countdown.
  if (std::abs(static_cast<int64_t>(endDays)) > 30) {
    // Measures whole days since the start: 60.9 truncates to 60 and still shows the new badge, 61
    // leaves it hidden.
    if (std::abs(static_cast<int64_t>(startDays)) > 60) return;
    status.spriteStoreStatusBG = blue;
    SharedUtils::SetActiveUI(status.groupStatus, true);
    status.labelStoreStatus = LocalizationChartData::GetString(kStoreNew);
    return;
  }
  SharedUtils::SetActiveUI(status.groupStatus, true);
  if (endDays <= 1) {
    status.spriteStoreStatusBG = blue;
    status.labelStoreStatus = LocalizationChartData::GetString(kStoreLastDay);
    return;
  }
  status.spriteStoreStatusBG = orange;
  // Rounds where GetCountdownText truncates: 2.7 days shows 3 here and 2 there. In the default
  // rounding mode a half goes to the even number, so 2.5 becomes 2.
  const auto rounded = static_cast<int32_t>(std::nearbyint(static_cast<float>(endDays)));
  status.labelStoreStatus = LocalizationChartData::Format(kDaysLeft, {rounded});
}
