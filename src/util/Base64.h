#pragma once
// Base64 with the standard alphabet and '=' padding. Decode skips white space, as the original
// runtime's decoder did, and raises std::invalid_argument for anything else that is not Base64
// (bad characters, a length that is not a multiple of 4, misplaced padding).
#include <string>
#include <string_view>

namespace Base64 {

std::string Encode(std::string_view bytes);
std::string Decode(std::string_view text);

}  // namespace Base64
