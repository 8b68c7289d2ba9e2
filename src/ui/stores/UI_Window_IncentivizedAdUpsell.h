#pragma once
// The rewarded-ad offer, least form: the placements it was opened for, in order, and the
// completion callback of the last opening (`Complete` answers it once, as a watched or skipped
// ad would). Whether an offer window exists (`hasInstance`) is a plain value; none opens yet.
#include <functional>
#include <utility>
#include <vector>

#include "net/requests/AdPlacementType.h"

class UI_Window_IncentivizedAdUpsell {
 public:
  using Completed = std::function<void(bool success, AdPlacementType placement)>;
  static void OpenWindow(AdPlacementType placement, Completed onComplete) {
    openings.push_back(placement);
    pending = std::move(onComplete);
  }
  // Answers the last opening with the ad's outcome; nothing when none waits.
  static void Complete(bool success) {
    if (!pending || openings.empty()) return;
    Completed callback = std::move(pending);
    pending = nullptr;
    callback(success, openings.back());
  }
  static void Reset() {
    openings.clear();
    pending = nullptr;
    hasInstance = false;
  }
  inline static std::vector<AdPlacementType> openings;
  inline static Completed pending;
  inline static bool hasInstance = false;
};
