#pragma once
// Text helpers for protocol and number text, where only ASCII counts: white space is the blank
// and tab to carriage return (0x09-0x0D, 0x20), letters are A-Z and a-z. Free of the C locale.
// The runtime's own white space and case mapping (all of Unicode) are util/TextUtf16.h's.
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

constexpr bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// `text` without ASCII white space at either end.
constexpr std::string_view TrimAsciiSpace(std::string_view text) {
  while (!text.empty() && IsAsciiSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsAsciiSpace(text.back())) text.remove_suffix(1);
  return text;
}

// The words of `text` between blanks and tabs, empty ones left out.
std::vector<std::string_view> SplitAsciiWords(std::string_view text);

// A-Z lowered, every other byte as it is.
std::string ToLowerAscii(std::string_view text);
bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b);

}  // namespace Engine
