#pragma once
// 64-bit integers in hexadecimal text.
#include <cstdint>
#include <string>
#include <string_view>

class NumUtil {
 public:
  // Upper case, no leading zeros; a negative value gives its 16-digit two's complement.
  static std::string ToHex(int64_t value);
  // Base 16 with an optional "0x"; 16 digits with the top bit set read as negative. A malformed
  // text (or more than 16 significant digits) raises Invariant::FormatError.
  static int64_t FromHex(std::string_view text);
};
