#pragma once
// One achievement of the player as the server reports it: five elements read from a running
// index, which the record advances past itself: def id; progress; times completed; reward
// collected (true only for "1"); completion time in milliseconds since 1970-01-01 UTC. Elements
// that end inside the record raise XtReadError; a number field holding other text raises
// Invariant::FormatError (or OverflowError).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class Achievement {
 public:
  Achievement() = default;
  Achievement(const std::vector<std::string>& elements, size_t& index);

  std::string defId;
  int32_t progress = 0;
  int32_t timesCompleted = 0;
  bool rewardCollected = false;
  int64_t completionTimeMs = 0;
  // The def's target, set by a local update; the wire form does not carry it.
  int32_t progressTarget = 0;
  bool operator==(const Achievement& other) const = default;
};
