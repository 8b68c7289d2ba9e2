#pragma once
// UTF-8 <-> UTF-16 helpers. Texts are UTF-8 std::string; functions that count, index or
// truncate characters work on UTF-16 code units, as the original runtime's strings did.
// Malformed UTF-8 decodes to U+FFFD per maximal invalid subsequence.
#include <cstddef>
#include <string>
#include <string_view>

namespace TextUtf16 {

std::u16string ToUtf16(std::string_view utf8);
std::string ToUtf8(std::u16string_view utf16);

// Number of UTF-16 code units of the text.
size_t Length(std::string_view utf8);

// The UTF-16 units [start, start + count) of the text, clamped to its length, back as UTF-8.
// A surrogate pair cut in half becomes U+FFFD.
std::string Substring(std::string_view utf8, size_t start, size_t count = std::u16string::npos);

// The first `maxUnits` UTF-16 units of the text.
std::string Truncate(std::string_view utf8, size_t maxUnits);

// Calls f(char16_t) for each UTF-16 unit of the text, without allocating.
template <class F>
void ForEachUnit(std::string_view utf8, F&& f);

// The invariant culture's simple case mapping, unit by unit (surrogates are left alone).
char16_t ToLowerInvariant(char16_t unit);
char16_t ToUpperInvariant(char16_t unit);
std::string ToLowerInvariant(std::string_view utf8);
std::string ToUpperInvariant(std::string_view utf8);

// The runtime's white space (char.IsWhiteSpace) trimmed from both ends.
std::string_view Trim(std::string_view utf8);
bool IsWhiteSpace(char32_t codePoint);

// Bytes read as UTF-8 the way the runtime's decoder does: returned unchanged when they are valid,
// else with each maximal invalid subsequence replaced by U+FFFD.
std::string ValidUtf8(std::string bytes);
bool IsValidUtf8(std::string_view bytes);

// Decodes one code point starting at utf8[i]; advances i. Invalid input gives U+FFFD.
char32_t DecodeOne(std::string_view utf8, size_t& i);

template <class F>
void ForEachUnit(std::string_view utf8, F&& f) {
  size_t i = 0;
  while (i < utf8.size()) {
    char32_t cp = DecodeOne(utf8, i);
    if (cp >= 0x10000) {
      cp -= 0x10000;
      f(static_cast<char16_t>(0xD800 + (cp >> 10)));
      f(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      f(static_cast<char16_t>(cp));
    }
  }
}

}  // namespace TextUtf16
