/*
 * Encrypts text and wraps it in Base64, or undoes both steps in reverse. Each run reads the key
 * from the settings again, and one helper serves both directions.
 */
#include "util/misc/ReadWriteTxt.h"

#include <optional>

#include "engine/BuildSettings.h"
#include "util/AesCipher.h"
#include "util/Base64.h"
#include "util/TextUtf16.h"

namespace {

constexpr size_t kKeyBytes = 32;

std::string Key() {
  std::string key = Engine::BuildSettings::GetString("readWriteTxtKey", "");
  // Counts bytes, not characters, so a key with accented letters has fewer than 32 characters.
  if (key.size() != kKeyBytes) throw ReadWriteTxt::Error("The setting readWriteTxtKey must hold a 32-byte key");
  return key;
}

std::string Run(std::string_view input, bool encrypt) {
  std::optional<std::string> out = AesCipher::Run(encrypt, AesCipher::Mode::Ecb, input, Key());
  if (!out) throw ReadWriteTxt::Error(encrypt ? "AES encryption failed" : "Encrypted text with a wrong padding");
  return std::move(*out);
}

}  // namespace

std::string ReadWriteTxt::Encrypt(std::string_view text) { return Base64::Encode(Run(text, true)); }

std::string ReadWriteTxt::Decrypt(std::string_view encrypted) {
  std::string bytes;
  // Turns the decoder's exception into Error, so callers have one type to catch.
  try {
    bytes = Base64::Decode(encrypted);
  } catch (const std::invalid_argument& e) {
    throw Error(std::string("Encrypted text is not Base64: ") + e.what());
  }
  return TextUtf16::ValidUtf8(Run(bytes, false));
}
