#pragma once
// Numbers written and read as the original runtime does with its invariant culture:
// strict parsing (white space and a sign around the digits, nothing else), "." as decimal
// point, "," as group separator, halves rounded away from zero on the 15 (double) or
// 7 (float) significant digits the runtime keeps when it formats.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Invariant {

// Raised by the Parse forms, as the runtime's FormatException and OverflowException.
class FormatError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};
class OverflowError : public std::overflow_error {
 public:
  using std::overflow_error::overflow_error;
};

// Integers: optional white space, an optional sign, decimal digits, optional white space.
bool TryParseInt32(std::string_view text, int32_t& out);
bool TryParseInt64(std::string_view text, int64_t& out);
int32_t ParseInt32(std::string_view text);
int64_t ParseInt64(std::string_view text);

// Floating point: as the integers, plus a decimal point, an exponent and group separators
// in the integer part ("1,5" reads as 15); "NaN", "Infinity", "-Infinity". Values beyond
// the type's range fail.
bool TryParseDouble(std::string_view text, double& out);
bool TryParseSingle(std::string_view text, float& out);
double ParseDouble(std::string_view text);
float ParseSingle(std::string_view text);

// Base-16 text as a signed 64-bit value, an optional "0x"/"0X" in front, no white space or
// sign; 16 digits with the top bit set read as negative.
bool TryParseHexInt64(std::string_view text, int64_t& out);

// Formats: "" or "G" (general: 15 significant digits for double, 7 for float), "G<n>",
// "R" (round trip), "F<n>", "N<n>" (group separators), "E<n>", and for integers "D<n>".
std::string ToString(double value, std::string_view format = {});
std::string ToString(float value, std::string_view format = {});
std::string ToString(int64_t value, std::string_view format = {});
inline std::string ToString(int32_t value, std::string_view format = {}) {
  return ToString(static_cast<int64_t>(value), format);
}
inline const char* ToString(bool value) { return value ? "True" : "False"; }
// The custom pattern "0." followed by `decimals` '#' (as "0.##"): the float's seven significant
// digits rounded, halves away from zero, to at most `decimals` places, trailing zeros and a bare
// point dropped, at least one integer digit; a value that rounds to zero is "0" without a sign.
std::string ToStringUpToDecimals(float value, int decimals);

// A decimal number as digits: value = 0.d1d2d3... x 10^scale. Digits hold no leading zero;
// empty digits mean zero.
struct DecimalDigits {
  bool negative = false;
  std::string digits;
  int scale = 0;
};
// The significant digits of a finite double rounded to `precision` digits, an exact tie away
// from zero, as the runtime rounds before it formats (15 for a double, 7 for a float).
DecimalDigits ToDecimalDigits(double value, int precision);
// Rounds to `pos` digits (a position at or before the first digit gives zero), halves away from
// zero; trailing zeros are dropped and zero loses its sign.
void RoundDecimalDigits(DecimalDigits& number, int pos);
// Formats decimal digits with one of the formats above (G uses the digits as they are when
// no precision is given); halves round away from zero.
std::string FormatDigits(DecimalDigits number, std::string_view format);

}  // namespace Invariant
