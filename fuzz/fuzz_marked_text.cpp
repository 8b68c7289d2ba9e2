// Marked (encrypted) texts as shipped files hold them: the input is the text after the marker.
// Decryption answers valid UTF-8 without trailing U+0000, or raises MarkedTextError; the same
// input gives the same answer from a reused decryptor.
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "FuzzLog.h"
#include "data/CDNParser.h"
#include "util/TextUtf16.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SilenceLogs();
  static skCollisionDetectors::skCH_TextureAntiAlias cipher{std::string(CDNParser::kDefaultKey),
                                                            std::string(CDNParser::kDefaultSalt)};
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string first;
  try {
    first = CDNParser::DeProcess(text);
  } catch (const skCollisionDetectors::MarkedTextError&) {
    bool raised = false;
    try {
      (void)cipher.DeProcess(text);
    } catch (const skCollisionDetectors::MarkedTextError&) {
      raised = true;
    }
    FUZZ_CHECK(raised);
    return 0;
  }
  FUZZ_CHECK(first.empty() || first.back() != '\0');
  FUZZ_CHECK(TextUtf16::ToUtf8(TextUtf16::ToUtf16(first)) == first);
  FUZZ_CHECK(cipher.DeProcess(text) == first);
  return 0;
}
