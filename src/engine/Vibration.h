#pragma once
// The device's vibration motor. The headless runtime records every call, in order.
#include <cstdint>
#include <vector>

namespace Engine {

class Vibration {
 public:
  struct Call {
    enum class Kind { Vibrate, Pattern, Cancel };
    Kind kind;
    std::vector<int64_t> pattern;  // Vibrate: {milliseconds}; Pattern: off/on times in ms
    int repeat = -1;               // Pattern: index to repeat from, -1 for none
  };

  // A short default vibration.
  static void Vibrate();
  static void Vibrate(int64_t milliseconds);
  // Alternating off and on times in milliseconds, starting with off.
  static void VibratePattern(std::vector<int64_t> pattern, int repeat = -1);
  static void Cancel();

  static const std::vector<Call>& Calls();
  // Vibrate and pattern calls made so far.
  static int Count();
};

}  // namespace Engine
