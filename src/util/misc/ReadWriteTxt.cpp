#include "util/misc/ReadWriteTxt.h"

#include <openssl/evp.h>

#include <memory>

#include "engine/BuildSettings.h"
#include "util/Base64.h"
#include "util/TextUtf16.h"

namespace {

constexpr size_t kKeyBytes = 32;

std::string Key() {
  std::string key = Engine::BuildSettings::GetString("readWriteTxtKey", "");
  if (key.size() != kKeyBytes) throw ReadWriteTxt::Error("The setting readWriteTxtKey must hold a 32-byte key");
  return key;
}

std::string Run(std::string_view input, bool encrypt) {
  const std::string key = Key();
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr,
                                reinterpret_cast<const unsigned char*>(key.data()), nullptr, encrypt ? 1 : 0) != 1)
    throw ReadWriteTxt::Error("AES could not start");
  std::string out(input.size() + 16, '\0');
  int written = 0;
  int last = 0;
  auto* dst = reinterpret_cast<unsigned char*>(out.data());
  if (EVP_CipherUpdate(ctx.get(), dst, &written, reinterpret_cast<const unsigned char*>(input.data()),
                       static_cast<int>(input.size())) != 1 ||
      EVP_CipherFinal_ex(ctx.get(), dst + written, &last) != 1)
    throw ReadWriteTxt::Error(encrypt ? "AES encryption failed" : "Encrypted text with a wrong padding");
  out.resize(static_cast<size_t>(written + last));
  return out;
}

}  // namespace

std::string ReadWriteTxt::Encrypt(std::string_view text) { return Base64::Encode(Run(text, true)); }

std::string ReadWriteTxt::Decrypt(std::string_view encrypted) {
  std::string bytes;
  try {
    bytes = Base64::Decode(encrypted);
  } catch (const std::invalid_argument& e) {
    throw Error(std::string("Encrypted text is not Base64: ") + e.what());
  }
  return TextUtf16::ValidUtf8(Run(bytes, false));
}
