// UTF-8 <-> UTF-16 helpers on arbitrary bytes. Input: two bytes choosing a substring's start
// and length, then the text. Checks unit counts, round trips and the bounds of the results.
// The same text goes through the e-mail check and, as a pattern, through the regex helper.
#include <algorithm>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "FuzzLog.h"
#include "util/EmailAddress.h"
#include "util/RuntimeRegex.h"
#include "util/TextUtf16.h"

using namespace TextUtf16;

namespace {

bool HasLoneSurrogate(std::u16string_view s) {
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] >= 0xD800 && s[i] <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF)
      ++i;
    else if (s[i] >= 0xD800 && s[i] <= 0xDFFF)
      return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  const size_t start = in.Byte();
  const size_t count = in.Byte();
  const std::string_view text = in.Rest();

  const std::u16string units = ToUtf16(text);
  FUZZ_CHECK(Length(text) == units.size());
  FUZZ_CHECK(!HasLoneSurrogate(units));
  size_t n = 0;
  ForEachUnit(text, [&](char16_t u) { FUZZ_CHECK(n < units.size() && units[n++] == u); });
  const std::string utf8 = ToUtf8(units);
  FUZZ_CHECK(ToUtf16(utf8) == units);
  if (utf8 == text) FUZZ_CHECK(ToUtf8(ToUtf16(text)) == text);

  const size_t expected = start >= units.size() ? 0 : std::min(count, units.size() - start);
  FUZZ_CHECK(Length(Substring(text, start, count)) == expected);
  FUZZ_CHECK(Length(Truncate(text, count)) == std::min(count, units.size()));
  FUZZ_CHECK(Length(ToLowerInvariant(text)) == units.size());
  FUZZ_CHECK(Length(ToUpperInvariant(text)) == units.size());

  const std::string_view trimmed = Trim(text);
  FUZZ_CHECK(trimmed.data() >= text.data() && trimmed.data() + trimmed.size() <= text.data() + text.size());
  FUZZ_CHECK(Trim(trimmed) == trimmed);

  // The raw bytes as UTF-16 units, lone surrogates included.
  std::u16string raw(text.size() / 2, u'\0');
  for (size_t i = 0; i < raw.size(); ++i)
    raw[i] = static_cast<char16_t>(static_cast<uint8_t>(text[2 * i]) | static_cast<uint8_t>(text[2 * i + 1]) << 8);
  const std::u16string back = ToUtf16(ToUtf8(raw));
  FUZZ_CHECK(back.size() == raw.size() && !HasLoneSurrogate(back));

  SilenceLogs();
  if (EmailAddress::IsValid(text)) {
    FUZZ_CHECK(text.find('%') == std::string_view::npos);
    FUZZ_CHECK(EmailAddress::ToAscii(text).has_value());
  }
  const RuntimeRegex pattern(text, RuntimeRegex::kIgnoreCase);
  if (pattern.valid()) {
    const std::string replaced = pattern.Replace(text, "$0");
    FUZZ_CHECK(!pattern.CountMatches(text) || replaced == text);
  }
  return 0;
}
