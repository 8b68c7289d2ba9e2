/*
 * Fills a 55-word table from the seed, then draws by subtracting entries 21 places apart and
 * writing the result back. All draws share this state, so the number and order of earlier calls
 * decide every later value.
 */
#include "engine/SeededRandom.h"

#include <cstdlib>

namespace Engine {

namespace {
constexpr int32_t kBig = 2147483647;
constexpr int32_t kSeed = 161803398;

// The generator's subtractions wrap around as the original runtime's unchecked integers do.
int32_t WrappingSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
}  // namespace

SeededRandom::SeededRandom(int32_t seed) {
  // The absolute value of INT32_MIN does not fit in 32 bits, hence the special case. Seeds 5 and
  // -5 give the same sequence.
  const int32_t subtraction = seed == INT32_MIN ? kBig : std::abs(seed);
  int32_t mj = kSeed - subtraction;
  seeds_[55] = mj;
  int32_t mk = 1;
  for (int i = 1; i < 55; ++i) {
    // 21 and 55 share no factor, so slots 1 to 54 are each filled once: i = 1, 2, 3 gives 21, 42,
    // 8.
    const auto ii = static_cast<size_t>((21 * i) % 55);
    seeds_[ii] = mk;
    mk = WrappingSub(mj, mk);
    if (mk < 0) mk += kBig;
    mj = seeds_[ii];
  }
  for (int k = 1; k < 5; ++k) {
    for (size_t i = 1; i < 56; ++i) {
      seeds_[i] = WrappingSub(seeds_[i], seeds_[1 + (i + 30) % 55]);
      if (seeds_[i] < 0) seeds_[i] += kBig;
    }
  }
}

int32_t SeededRandom::InternalSample() {
  int next = next_ + 1;
  if (next >= 56) next = 1;
  int nextP = nextP_ + 1;
  if (nextP >= 56) nextP = 1;
  int32_t value = WrappingSub(seeds_[static_cast<size_t>(next)], seeds_[static_cast<size_t>(nextP)]);
  // Keeps the sample below kBig, so Sample stays below 1.
  if (value == kBig) --value;
  if (value < 0) value += kBig;
  seeds_[static_cast<size_t>(next)] = value;
  next_ = next;
  nextP_ = nextP;
  return value;
}

double SeededRandom::SampleForLargeRange() {
  int32_t result = InternalSample();
  // Uses up a second draw just to choose the sign.
  if (InternalSample() % 2 == 0) result = -result;
  double d = result;
  d += kBig - 1;
  d /= 2.0 * kBig - 1;
  return d;
}

int32_t SeededRandom::Next() { return InternalSample(); }

int32_t SeededRandom::Next(int32_t maxValue) {
  if (maxValue <= 0) return 0;
  return static_cast<int32_t>(Sample() * maxValue);
}

int32_t SeededRandom::Next(int32_t minValue, int32_t maxValue) {
  if (maxValue <= minValue) return minValue;
  const int64_t range = static_cast<int64_t>(maxValue) - minValue;
  // One draw covers spans up to kBig; -2000000000 to 2000000000 spans 4000000000 and takes the
  // two-draw path.
  if (range <= kBig) return static_cast<int32_t>(Sample() * static_cast<double>(range)) + minValue;
  return static_cast<int32_t>(static_cast<int64_t>(SampleForLargeRange() * static_cast<double>(range)) + minValue);
}

double SeededRandom::NextDouble() { return Sample(); }

}  // namespace Engine
