#pragma once
// One achievement of the local player. The server's form is five elements read from a running
// index, which the record advances past itself: def id; progress; times completed; reward
// collected (true only for "1"); completion time in milliseconds since 1970-01-01 UTC. Elements
// that end inside the record raise XtReadError; a number field holding other text raises
// Invariant::FormatError (or OverflowError).
// `Completed` follows the server's fields against the world clock (a completion dated after now
// in its year, or for a daily one in its day of the year, reads not completed); `UpdateAchievement`
// applies a local progress report: the progress saved on the device, the def's target, a status
// and its localised text. `Collect` marks the reward collected and sends "OnMiniGameRewardUpdate";
// it sends nothing to the server.
// Threads: main thread only.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class Achievement {
 public:
  enum class EStatus : int32_t { NONE = 0, NEW = 1, INPROGRESS = 2, COMPLETED = 3 };

  Achievement() = default;
  explicit Achievement(std::string defId) : defID(std::move(defId)) {}
  Achievement(const std::vector<std::string>& elements, size_t& index);

  std::string defID;
  int32_t progress = 0;
  int32_t prevProgress = 0;
  // The def's target, set by a local update; the wire form does not carry it.
  int32_t progressTarget = 0;
  int32_t timesCompleted = 0;
  // The last completion, UTC (the Unix epoch when none is known).
  std::chrono::sys_time<std::chrono::milliseconds> completedTs{};
  bool collectedAward = false;
  std::string text;
  EStatus status = EStatus::NONE;

  bool Completed() const;
  bool HasEverBeenCompleted() const { return timesCompleted > 0; }
  bool CanCollect() const { return Completed() && !collectedAward; }
  void Collect();
  void UpdateAchievement(int32_t inProgress, bool addToSaved);
  bool operator==(const Achievement& other) const = default;
};
