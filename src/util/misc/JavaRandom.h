#pragma once
// Bit-exact java.util.Random: the 48-bit linear congruential generator the game server uses,
// so seeded picks agree between the server and every client.
#include <cstdint>
#include <stdexcept>

namespace JavaUtils {

class JavaRandom {
 public:
  explicit JavaRandom(int64_t seed);

  // With hashing, as the constructor; without, the state becomes the seed as given.
  void SetSeed(int64_t seed, bool seedNeedsHashing);
  int64_t Seed() const { return seed_; }

  int32_t Next(int bits);
  int32_t NextInt() { return Next(32); }
  // Raises std::invalid_argument("n must be positive") for a bound below 1.
  int32_t NextInt(int32_t bound);
  int64_t NextLong();
  bool NextBool() { return Next(1) != 0; }
  float NextFloat();
  double NextDouble();
  double NextGaussian();

 private:
  static constexpr uint64_t kMultiplier = 0x5DEECE66Dull;
  static constexpr uint64_t kAddend = 0xBull;
  static constexpr uint64_t kMask = (1ull << 48) - 1;

  int64_t seed_;
  double nextNextGaussian_ = 0;
  bool haveNextNextGaussian_ = false;
};

}  // namespace JavaUtils
