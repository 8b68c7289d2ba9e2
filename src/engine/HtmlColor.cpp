/*
 * Turns colour text into a Color, from hex digits or from a fixed table of names.
 * TryParseWithNames tries the hex form first and then searches the table. Both functions write the
 * result only once the whole text has been accepted.
 */
#include "engine/HtmlColor.h"

#include <array>
#include <cstdint>

namespace Engine::HtmlColor {

namespace {

// Gives 0..15, or -1 for any other character, which TryParse checks before combining digits.
int HtmlHexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct HtmlNamedColor {
  const char* name;
  std::uint8_t r, g, b;
};

// Names must be lower case here, because the comparison folds only the caller's text.
constexpr HtmlNamedColor kHtmlNamedColors[] = {
    {"red", 255, 0, 0},        {"cyan", 0, 255, 255},       {"blue", 0, 0, 255},      {"darkblue", 0, 0, 160},
    {"lightblue", 173, 216, 230}, {"purple", 128, 0, 128},  {"yellow", 255, 255, 0},  {"lime", 0, 255, 0},
    {"fuchsia", 255, 0, 255},  {"white", 255, 255, 255},    {"silver", 192, 192, 192}, {"grey", 128, 128, 128},
    {"gray", 128, 128, 128},   {"black", 0, 0, 0},          {"orange", 255, 165, 0},  {"brown", 165, 42, 42},
    {"maroon", 128, 0, 0},     {"green", 0, 128, 0},        {"olive", 128, 128, 0},   {"navy", 0, 0, 128},
    {"teal", 0, 128, 128},     {"aqua", 0, 255, 255},       {"magenta", 255, 0, 255},
};

// Folds ASCII letters only, so the result does not depend on the locale.
bool SameNameIgnoringCase(std::string_view text, std::string_view name) {
  if (text.size() != name.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != name[i]) return false;
  }
  return true;
}

}  // namespace

bool TryParse(std::string_view text, Color& color) {
  if (text.size() < 2 || text.front() != '#') return false;
  const std::string_view digits = text.substr(1);
  const size_t n = digits.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return false;
  const bool shortForm = n <= 4;
  const size_t channels = shortForm ? n : n / 2;
  // Alpha starts at 255 and is overwritten only when a fourth channel is present.
  std::array<std::uint8_t, 4> bytes{0, 0, 0, 255};
  for (size_t i = 0; i < channels; ++i) {
    // The short form reads one digit as both halves: "#f80" gives 255, 136, 0, since 8 * 16 + 8 is
    // 136. The long form reads pairs, so channel 1 uses digits 2 and 3.
    const int hi = HtmlHexDigit(digits[shortForm ? i : 2 * i]);
    const int lo = HtmlHexDigit(digits[shortForm ? i : 2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    bytes[i] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  color = Color(Color32(bytes[0], bytes[1], bytes[2], bytes[3]));
  return true;
}

bool TryParseWithNames(std::string_view text, Color& color) {
  if (TryParse(text, color)) return true;
  for (const HtmlNamedColor& named : kHtmlNamedColors)
    if (SameNameIgnoringCase(text, named.name)) {
      color = Color(Color32(named.r, named.g, named.b, 255));
      return true;
    }
  return false;
}

}  // namespace Engine::HtmlColor
