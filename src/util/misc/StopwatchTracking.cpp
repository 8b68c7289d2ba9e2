/*
 * Keeps the stopwatch calls available while they measure nothing; the write call just puts an
 * error in the log.
 */
#include "util/misc/StopwatchTracking.h"

#include "core/logging/Dbg.h"

void StopwatchTracking::StartStopwatch(std::string_view /*name*/) {}

void StopwatchTracking::FinishStopwatch(std::string_view /*name*/) {}

void StopwatchTracking::WriteStopwatchTrackingToDisk(bool /*sorted*/) { Dbg::LogError("Stopwatch tracking not enabled!"); }

// Hands out a reference to one shared list, so a change made by one caller is seen by others.
std::vector<StopwatchTracking::StopwatchEntry>& StopwatchTracking::_stopwatchTrackingList() {
  static std::vector<StopwatchEntry> list;
  return list;
}

std::map<std::string, int64_t, std::less<>>& StopwatchTracking::_currentStopwatches() {
  static std::map<std::string, int64_t, std::less<>> running;
  return running;
}
