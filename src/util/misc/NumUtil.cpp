/*
 * Writes 64-bit integers as hexadecimal text and reads them back.
 */
#include "util/misc/NumUtil.h"

#include "util/InvariantNumber.h"

std::string NumUtil::ToHex(int64_t value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  auto bits = static_cast<uint64_t>(value);
  std::string out;
  // Runs at least once, so 0 gives "0"; 26 gives A, then 1 in front of it: "1A".
  do {
    out.insert(out.begin(), kDigits[bits & 15u]);
    bits >>= 4;
  } while (bits != 0);
  return out;
}

int64_t NumUtil::FromHex(std::string_view text) {
  int64_t value = 0;
  if (!Invariant::TryParseHexInt64(text, value))
    throw Invariant::FormatError("Could not find any recognizable digits: " + std::string(text));
  return value;
}
