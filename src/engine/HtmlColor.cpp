#include "engine/HtmlColor.h"

#include <array>
#include <cstdint>

namespace Engine::HtmlColor {

namespace {

int HtmlHexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool TryParse(std::string_view text, Color& color) {
  if (text.size() < 2 || text.front() != '#') return false;
  const std::string_view digits = text.substr(1);
  const size_t n = digits.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return false;
  const bool shortForm = n <= 4;
  const size_t channels = shortForm ? n : n / 2;
  std::array<std::uint8_t, 4> bytes{0, 0, 0, 255};
  for (size_t i = 0; i < channels; ++i) {
    const int hi = HtmlHexDigit(digits[shortForm ? i : 2 * i]);
    const int lo = HtmlHexDigit(digits[shortForm ? i : 2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    bytes[i] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  color = Color(Color32(bytes[0], bytes[1], bytes[2], bytes[3]));
  return true;
}

}  // namespace Engine::HtmlColor
