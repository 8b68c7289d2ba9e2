#pragma once
// 64-bit integers in hexadecimal text.
#include <cstdint>
#include <string_view>

class NumUtil {
 public:
  // Base 16 with an optional "0x"; 16 digits with the top bit set read as negative. A malformed
  // text (or more than 16 significant digits) raises Invariant::FormatError.
  static int64_t FromHex(std::string_view text);
};
