#pragma once
// Java's string hash (texts become seeds), the forward shuffle and the pick from a list def
// that the seeded server-side picks use.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "util/misc/JavaRandom.h"

namespace JavaUtils {

class JavaUtilsExtensions {
 public:
  // h = 31 * h + unit over the UTF-16 units of the text, wrapping in 32 bits.
  static int32_t JavaHashCode(std::string_view text);

  // For i from 0 to n - 1: swap i with i + NextInt(n - i); n draws, the last NextInt(1).
  template <class T>
  static void JavaShuffle(std::vector<T>& list, JavaRandom& random) {
    const int32_t n = static_cast<int32_t>(list.size());
    for (int32_t i = 0; i < n; ++i) {
      const int32_t j = i + random.NextInt(n - i);
      using std::swap;
      swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
  }

  // The entries (def id texts) ordered by integer value, then the one at NextInt(count).
  // Raises Invariant::FormatError / OverflowError for an entry that is not an integer and
  // std::invalid_argument("n must be positive") for an empty list.
  static std::string GetRandom(const std::vector<std::string>& listDefRefs, JavaRandom& random);
};

}  // namespace JavaUtils
