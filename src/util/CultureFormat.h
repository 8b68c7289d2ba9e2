#pragma once
// Numbers and dates written with a culture's data, as the game runtime writes them: standard
// number formats ("G", "R", "F<n>", "N<n>", "E<n>", "P<n>", "D<n>" for integers) and custom
// patterns ("0.00", "#,##0", "#,###.####", sections split by ';', '%', per mille, exponents,
// quoted and escaped text); standard date formats ("d", "D", "t", "T", "f", "F", "g", "G",
// "M", "Y", "s", "u", "o", "r") and custom ones ("MMM d", "h tt", "dddd, h tt", ...).
// A double keeps 15 significant digits (a float 7) before a pattern rounds it, halves away
// from zero. A format the runtime refuses raises Invariant::FormatError from the Format forms;
// the Try forms answer false instead and agree with them. Without a culture argument the
// current culture (CurrentCulture) is used; invariant texts go through util/InvariantNumber.h.
#include <cstdint>
#include <string>
#include <string_view>

struct CultureData;
class DateTime;

class CultureFormat {
 public:
  static std::string Number(double value, std::string_view format, const CultureData& culture);
  static std::string Number(float value, std::string_view format, const CultureData& culture);
  static std::string Number(int64_t value, std::string_view format, const CultureData& culture);
  static std::string Number(int32_t value, std::string_view format, const CultureData& culture) {
    return Number(static_cast<int64_t>(value), format, culture);
  }
  static std::string Date(const DateTime& value, std::string_view format, const CultureData& culture);

  static std::string Number(double value, std::string_view format);
  static std::string Number(float value, std::string_view format);
  static std::string Number(int64_t value, std::string_view format);
  static std::string Number(int32_t value, std::string_view format) { return Number(static_cast<int64_t>(value), format); }
  static std::string Date(const DateTime& value, std::string_view format);

  static bool TryNumber(double value, std::string_view format, const CultureData& culture, std::string& out);
  static bool TryNumber(int64_t value, std::string_view format, const CultureData& culture, std::string& out);
  static bool TryDate(const DateTime& value, std::string_view format, const CultureData& culture, std::string& out);
};
