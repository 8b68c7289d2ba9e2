/*
 * Hashes text by UTF-16 unit and picks a list entry with a seeded generator. The pick sorts
 * pointers to the entries by their parsed numbers, so for distinct numbers the order of the list
 * does not matter.
 */
#include "util/misc/JavaUtilsExtensions.h"

#include "util/InvariantNumber.h"
#include "util/TextUtf16.h"

namespace JavaUtils {

int32_t JavaUtilsExtensions::JavaHashCode(std::string_view text) {
  uint32_t h = 0;
  TextUtf16::ForEachUnit(text, [&](char16_t unit) { h = 31u * h + unit; });
  return static_cast<int32_t>(h);
}

std::string JavaUtilsExtensions::GetRandom(const std::vector<std::string>& listDefRefs, JavaRandom& random) {
  std::vector<std::pair<int32_t, const std::string*>> keyed;
  keyed.reserve(listDefRefs.size());
  for (const auto& ref : listDefRefs) keyed.emplace_back(Invariant::ParseInt32(ref), &ref);
  // Stable, so entries with equal numbers, such as 7 and 07, stay in list order.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return *keyed[static_cast<size_t>(random.NextInt(static_cast<int32_t>(keyed.size())))].second;
}

}  // namespace JavaUtils
