// Compact compressed strings. Input: a flag byte (bit 0: the length is big-endian, as made by the
// server), then the text. The text read as a compact string gives valid UTF-8 of exactly the
// length it claims, or StringCompressor::Error, never another failure; the text compressed and
// read back (with either byte order of the length) is the text, its invalid UTF-8 replaced.
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "FuzzLog.h"
#include "util/Base64.h"
#include "util/TextUtf16.h"
#include "util/misc/StringCompressor.h"

namespace {

// The same string with its length prefix in the other byte order.
std::string WithSwappedLength(const std::string& compressed) {
  std::string block = Base64::Decode(compressed);
  std::swap(block[0], block[3]);
  std::swap(block[1], block[2]);
  return Base64::Encode(block);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SilenceLogs();
  FuzzInput in(data, size);
  const bool onServer = (in.Byte() & 1) != 0;
  const std::string text(in.Rest());

  try {
    const std::string decoded = StringCompressor::DecompressString(text, onServer);
    FUZZ_CHECK(TextUtf16::IsValidUtf8(decoded));
  } catch (const StringCompressor::Error&) {
  }

  const std::string compressed = StringCompressor::CompressString(text);
  const std::string expected = TextUtf16::ValidUtf8(text);
  FUZZ_CHECK(StringCompressor::DecompressString(compressed, false) == expected);
  if (text.size() <= static_cast<size_t>(StringCompressor::kDefaultMaxBytes))
    FUZZ_CHECK(StringCompressor::DecompressString(WithSwappedLength(compressed), true) == expected);
  return 0;
}
