// The scrambling of chart columns. Input: a key length byte, the key, then the text. With an
// ASCII key every valid text round-trips (scramble then unscramble gives it back, U+0000 units
// included); any key leaves a text of as many UTF-16 units. The input read as stored Base64
// either unscrambles to valid UTF-8 or raises std::invalid_argument.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "FuzzInput.h"
#include "FuzzLog.h"
#include "data/ChartRows.h"
#include "util/TextUtf16.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SilenceLogs();
  FuzzInput in(data, size);
  const size_t keyLength = in.Byte() % 16;
  const std::string rawKey(in.Rest().substr(0, keyLength));
  for (size_t i = 0; i < keyLength && !in.Empty(); ++i) in.Byte();
  const std::string rawText(in.Rest());

  const std::string text = TextUtf16::ToUtf8(TextUtf16::ToUtf16(rawText));
  const std::string key = TextUtf16::ToUtf8(TextUtf16::ToUtf16(rawKey));
  bool asciiKey = true;
  for (const char c : key) asciiKey = asciiKey && static_cast<unsigned char>(c) < 0x80;

  const std::string stored = ChartRows::XorEncrypt(true, text, key);
  const std::string back = ChartRows::XorDecrypt(true, stored, key);
  if (asciiKey) FUZZ_CHECK(back == text);
  FUZZ_CHECK(TextUtf16::Length(back) == TextUtf16::Length(text));
  FUZZ_CHECK(ChartRows::XorEncrypt(false, rawText, key) == rawText);

  const std::u16string units = TextUtf16::ToUtf16(text);
  const std::u16string mixed = ChartRows::XorEncryptOrDecrypt(units, TextUtf16::ToUtf16(key));
  FUZZ_CHECK(mixed.size() == units.size());
  FUZZ_CHECK(ChartRows::XorEncryptOrDecrypt(mixed, TextUtf16::ToUtf16(key)) == units);

  try {
    const std::string plain = ChartRows::UnscrambleData(true, rawText, "-100");
    FUZZ_CHECK(TextUtf16::ToUtf8(TextUtf16::ToUtf16(plain)) == plain);
  } catch (const std::invalid_argument&) {
  }
  FUZZ_CHECK(ChartRows::UnscrambleDefId(true, ChartRows::ScrambleDefId(true, text)) == text);
  return 0;
}
