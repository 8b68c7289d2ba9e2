#pragma once
// A stopwatch facility that is switched off in the game: starting and finishing do nothing and
// writing the results only logs that tracking is off.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class StopwatchTracking {
 public:
  static constexpr bool ENABLED = false;

  struct StopwatchEntry {
    std::string name;
    int64_t millisecs = 0;
  };

  static void StartStopwatch(std::string_view name);
  static void FinishStopwatch(std::string_view name);
  // Logs the error "Stopwatch tracking not enabled!" and writes nothing.
  static void WriteStopwatchTrackingToDisk(bool sorted);

  // Created on first access; empty while tracking is off.
  static std::vector<StopwatchEntry>& _stopwatchTrackingList();
  static std::map<std::string, int64_t, std::less<>>& _currentStopwatches();
};
