// Invariant number parsing and formatting. Input: the number text, then optionally a newline
// and a format specifier. Checks that the Try and throwing forms agree, that formatted values
// read back, and that "R" round-trips.
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "util/InvariantNumber.h"

using namespace Invariant;

namespace {

bool SameDouble(double a, double b) { return (std::isnan(a) && std::isnan(b)) || std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

template <class T, class TryParse, class Parse, class Same>
void Agree(std::string_view text, TryParse tryParse, Parse parse, Same same) {
  T tried{};
  const bool ok = tryParse(text, tried);
  try {
    const T parsed = parse(text);
    FUZZ_CHECK(ok && same(parsed, tried));
  } catch (const FormatError&) {
    FUZZ_CHECK(!ok);
  } catch (const OverflowError&) {
    FUZZ_CHECK(!ok);
  }
}

// A formatted number must read back as a double (or throw FormatError for a bad specifier).
template <class T>
void FormatReadsBack(T value, std::string_view format) {
  std::string text;
  try {
    text = ToString(value, format);
  } catch (const FormatError&) {
    return;
  }
  double back;
  FUZZ_CHECK(TryParseDouble(text, back));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  const std::string_view text = in.Until('\n');
  const std::string_view format = in.Rest().substr(0, 8);

  const auto eq = [](auto a, auto b) { return a == b; };
  Agree<int32_t>(text, TryParseInt32, ParseInt32, eq);
  Agree<int64_t>(text, TryParseInt64, ParseInt64, eq);
  Agree<double>(text, TryParseDouble, ParseDouble, SameDouble);
  Agree<float>(text, TryParseSingle, ParseSingle, [](float a, float b) { return SameDouble(a, b); });
  int64_t hex;
  (void)TryParseHexInt64(text, hex);

  int64_t i64;
  if (TryParseInt64(text, i64)) {
    FUZZ_CHECK(ParseInt64(ToString(i64)) == i64);
    FormatReadsBack(i64, format);
  }
  double d;
  if (TryParseDouble(text, d)) {
    if (std::isfinite(d)) FUZZ_CHECK(ParseDouble(ToString(d, "R")) == d);
    FormatReadsBack(d, format);
  }
  float f;
  if (TryParseSingle(text, f)) {
    if (std::isfinite(f)) FUZZ_CHECK(ParseSingle(ToString(f, "R")) == f);
    FormatReadsBack(f, format);
  }
  return 0;
}
