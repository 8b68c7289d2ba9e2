#pragma once
// The request sequence generator: one 32-bit state advanced by a left, a right and a left
// shift-and-exclusive-or. The shift amounts are shared with the game server (docs/model.md).
#include <cstdint>

class XorShifter {
 public:
  static constexpr uint32_t kLeftShift1 = 13;
  static constexpr uint32_t kRightShift = 17;
  static constexpr uint32_t kLeftShift2 = 5;

  XorShifter() = default;
  explicit XorShifter(uint32_t seed) : state_(seed) {}
  uint32_t Shift() {
    state_ ^= state_ << kLeftShift1;
    state_ ^= state_ >> kRightShift;
    state_ ^= state_ << kLeftShift2;
    return state_;
  }
  uint32_t state() const { return state_; }

 private:
  uint32_t state_ = 0;
};
