#pragma once
// The core layer's static utilities: ranges and percentages, parity, lists, the cached
// lower-casing, packed def names, bundle-id repair, JSON escaping and byte counts.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CoreSharedUtils {
 public:
  // Ranges and percentages.
  static float Map(float value, float fromStart, float fromEnd, float toStart, float toEnd);
  static float GetPercentage(float current, float minimum, float maximum);
  static float GetPercentage(int32_t current, int32_t minimum, int32_t maximum);
  static float GetValueFromPercentage(float fraction, float minimum, float maximum);

  // Parity.
  static bool IsEven(int32_t value) { return (value & 1) == 0; }
  static bool IsOdd(int32_t value) { return (value & 1) == 1; }
  static bool IsEven(float value);
  static bool IsOdd(float value);

  // Stable in-place insertion sort; a missing comparison does nothing. `comparison(a, b)`
  // answers < 0, 0 or > 0.
  template <class T, class Compare>
  static void InsertionSort(std::vector<T>* list, const Compare& comparison);
  template <class T1, class T2>
  static std::vector<std::pair<T1, T2>> MakeTupleList(const std::vector<T1>& list1, const std::vector<T2>& list2);

  // Text.
  // The invariant lower-case form, cached per distinct text for the run. The reference stays
  // valid until ClearToLower.
  static const std::string& FastToLower(std::string_view text);
  static void ClearToLower();
  static size_t ToLowerCacheSize();
  static bool CaseInsensitiveContains(std::string_view source, std::string_view part);
  static std::string GetDefIDFromPackedName(std::string_view text);
  static std::string GetDefNameFromPackedName(std::string_view text);
  static bool ArePackedDefNamesEqual(std::string_view a, std::string_view b);
  static std::string RepairBundleIDString(std::string_view text);
  static std::string CleanForJSON(std::string_view text);
  // Raises std::out_of_range naming "decimalPlaces" for negative decimals.
  static std::string FormatBytesToMegaBytes(int64_t byteCount, int32_t decimalPlaces = 1);
  static std::string FormatBytesToMegaBytes(int32_t byteCount, int32_t decimalPlaces = 1) {
    return FormatBytesToMegaBytes(static_cast<int64_t>(byteCount), decimalPlaces);
  }
  static std::string FormatBytesToMegaBytes(float byteCount, int32_t decimalPlaces = 1);
};

template <class T, class Compare>
void CoreSharedUtils::InsertionSort(std::vector<T>* list, const Compare& comparison) {
  if (list == nullptr) return;
  if constexpr (std::is_constructible_v<bool, Compare>) {
    if (!static_cast<bool>(comparison)) return;
  }
  auto& l = *list;
  for (size_t i = 1; i < l.size(); ++i) {
    T item = std::move(l[i]);
    size_t j = i;
    while (j > 0 && comparison(l[j - 1], item) > 0) {
      l[j] = std::move(l[j - 1]);
      --j;
    }
    l[j] = std::move(item);
  }
}

template <class T1, class T2>
std::vector<std::pair<T1, T2>> CoreSharedUtils::MakeTupleList(const std::vector<T1>& list1, const std::vector<T2>& list2) {
  std::vector<std::pair<T1, T2>> out;
  out.reserve(list1.size());
  for (size_t i = 0; i < list1.size(); ++i) out.emplace_back(list1[i], list2.at(i));
  return out;
}
