// Calendar defs from any cells, read at any world time. Input: the "Date", "RangeStart",
// "RangeEnd", "SpecificDay" and "SpecificDayTime" cells, each up to a newline, then the world
// clock's ticks. A bad cell takes the load's road (an exception the chart logs, the def keeps
// what it read); the availability tests, the spans and the countdown texts never fail, and a
// day count text is never empty.
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "FuzzInput.h"
#include "FuzzLog.h"
#include "data/defs/CalendarDef.h"
#include "util/DateTime.h"
#include "util/core/CoreDateUtils.h"

namespace {
DateTime gFuzzNow;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SilenceLogs();
  FuzzInput in(data, size);
  CalendarDef def;
  ParsableDefBase::RowMap row{{"DefID", "1"}};
  for (const char* column : {"Date", "RangeStart", "RangeEnd", "SpecificDay", "SpecificDayTime"}) {
    if (in.Empty()) break;
    const std::string_view cell = in.Until('\n');
    row.emplace(column, cell);
  }
  def.headerNameToDataDict = std::move(row);
  try {
    def.LoadEntry();
  } catch (const std::exception&) {
  }
  uint64_t ticks = in.Take<uint64_t>();
  gFuzzNow = DateTime(static_cast<int64_t>(ticks % static_cast<uint64_t>(DateTime::MaxTicks + 1)));
  CoreDateUtils::SetWorldClock([] { return gFuzzNow; });

  (void)def.IsAvailable();
  (void)def.IsAvailableTomorrow();
  const float lerp = def.LerpValue();
  FUZZ_CHECK(lerp >= 0.0f && lerp <= 1.0f);
  (void)def.SpanUntilSpecificDayTime();
  (void)def.HasPlayedEvent();
  (void)def.TimeToRangeStart();
  (void)def.TimeToRangeEnd();
  for (const bool lastDay : {false, true}) {
    FUZZ_CHECK(!def.GetCountdownText(lastDay).empty());
    FUZZ_CHECK(!def.GetCountupText(lastDay).empty());
  }
  CalendarDef::StoreStatus status;
  def.SetCalandarStatus(status);
  CoreDateUtils::SetWorldClock(nullptr);
  return 0;
}
