#include "util/misc/ColorUtils.h"

#include <stdexcept>
#include <string>

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

float HexByte(std::string_view hex, size_t at) {
  const int hi = HexDigit(hex[at]);
  const int lo = HexDigit(hex[at + 1]);
  if (hi < 0 || lo < 0) throw std::invalid_argument("Invalid hex colour: " + std::string(hex));
  return static_cast<float>(hi * 16 + lo) / 255.0f;
}

}  // namespace

Engine::Color ColorUtils::HexToColor(std::string_view hex) {
  if (hex.empty()) return Engine::Color::white();
  if (hex.size() < 6) throw std::invalid_argument("Invalid hex colour: " + std::string(hex));
  return {HexByte(hex, 0), HexByte(hex, 2), HexByte(hex, 4), 1.0f};
}
