/*
 * Steps a 48-bit state and cuts values from its high end. The other draws are built on Next, so
 * how many calls they make, and in what order, decides the rest of a seeded sequence. NextGaussian
 * also keeps a spare value between calls.
 */
#include "util/misc/JavaRandom.h"

#include <cmath>

namespace JavaUtils {

JavaRandom::JavaRandom(int64_t seed) : seed_(static_cast<int64_t>((static_cast<uint64_t>(seed) ^ kMultiplier) & kMask)) {}

void JavaRandom::SetSeed(int64_t seed, bool seedNeedsHashing) {
  seed_ = seedNeedsHashing ? static_cast<int64_t>((static_cast<uint64_t>(seed) ^ kMultiplier) & kMask) : seed;
  // A spare Gaussian from the old seed would otherwise be the first one returned.
  haveNextNextGaussian_ = false;
}

int32_t JavaRandom::Next(int bits) {
  const uint64_t next = (static_cast<uint64_t>(seed_) * kMultiplier + kAddend) & kMask;
  seed_ = static_cast<int64_t>(next);
  return static_cast<int32_t>(static_cast<uint32_t>(next >> (48 - bits)));
}

int32_t JavaRandom::NextInt(int32_t bound) {
  if (bound <= 0) throw std::invalid_argument("n must be positive");
  if ((bound & (bound - 1)) == 0) return static_cast<int32_t>((static_cast<int64_t>(bound) * Next(31)) >> 31);
  int32_t bits, val;
  // Redraws values from the incomplete last block, which would favour small results. For bound 3,
  // bits 2147483646 gives val 0, and the sum 2147483648 wraps negative and is rejected.
  do {
    bits = Next(31);
    val = bits % bound;
  } while (static_cast<int32_t>(static_cast<uint32_t>(bits) - static_cast<uint32_t>(val) +
                                static_cast<uint32_t>(bound - 1)) < 0);
  return val;
}

int64_t JavaRandom::NextLong() {
  const int64_t hi = Next(32);
  const int64_t lo = Next(32);
  // The low half is signed and can borrow from the high one: hi 1 and lo -1 give 0xFFFFFFFF.
  return static_cast<int64_t>((static_cast<uint64_t>(hi) << 32) + static_cast<uint64_t>(lo));
}

float JavaRandom::NextFloat() { return static_cast<float>(Next(24)) / static_cast<float>(1 << 24); }

double JavaRandom::NextDouble() {
  const int64_t a = Next(26);
  const int64_t b = Next(27);
  return static_cast<double>((a << 27) + b) * 0x1.0p-53;
}

double JavaRandom::NextGaussian() {
  if (haveNextNextGaussian_) {
    haveNextNextGaussian_ = false;
    return nextNextGaussian_;
  }
  double v1, v2, s;
  do {
    v1 = 2 * NextDouble() - 1;
    v2 = 2 * NextDouble() - 1;
    s = v1 * v1 + v2 * v2;
  } while (s >= 1 || s == 0);
  const double multiplier = std::sqrt(-2 * std::log(s) / s);
  nextNextGaussian_ = v2 * multiplier;
  haveNextNextGaussian_ = true;
  return v1 * multiplier;
}

}  // namespace JavaUtils
