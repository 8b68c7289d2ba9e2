/*
 * Turns the part of a marked text after its marker back into plain text. CDNParser reads the two
 * key strings and gives them to a cipher object, which digests them once and then creates a fresh
 * OpenSSL context for each DeProcess call.
 */
#include "data/CDNParser.h"

#include <openssl/evp.h>
#include <openssl/md5.h>

#include <vector>

#include "engine/BuildSettings.h"
#include "util/Base64.h"
#include "util/TextUtf16.h"

namespace skCollisionDetectors {

namespace {

// An MD5 digest has 16 bytes, exactly an AES-128 key, so a key string of any length fits.
std::array<uint8_t, 16> Md5(std::string_view text) {
  std::array<uint8_t, 16> digest{};
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_md5(), nullptr);
  return digest;
}

EVP_CIPHER_CTX* Ctx(void* p) { return static_cast<EVP_CIPHER_CTX*>(p); }

std::string KeySetting(std::string_view name, std::string_view fallback) {
  std::string value = Engine::BuildSettings::GetString(name, fallback);
  // The fallback passed above serves a missing setting; this serves one that is present but empty.
  return value.empty() ? std::string(fallback) : value;
}

}  // namespace

skCH_TextureAntiAlias::skCH_TextureAntiAlias(std::string key, std::string salt)
    : key_(std::move(key)), salt_(std::move(salt)), keyBytes_(Md5(key_)), ivBytes_(Md5(salt_)) {}

skCH_TextureAntiAlias::~skCH_TextureAntiAlias() { cleanUp(); }

void skCH_TextureAntiAlias::createCrypto() {
  cleanUp();
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  if (!ctx) throw MarkedTextError("Unable to create the cipher");
  // Stored before the set-up so that cleanUp frees the context if the next step throws.
  cryp_ = ctx;
  // Padding is off because the texts are zero-padded; OpenSSL would otherwise expect its own
  // padding and fail in the final step.
  if (EVP_DecryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, keyBytes_.data(), ivBytes_.data()) != 1 ||
      EVP_CIPHER_CTX_set_padding(ctx, 0) != 1)
    throw MarkedTextError("Unable to set up the cipher");
}

void skCH_TextureAntiAlias::cleanUp() {
  if (cryp_) EVP_CIPHER_CTX_free(Ctx(cryp_));
  cryp_ = nullptr;
}

std::string skCH_TextureAntiAlias::DeProcess(std::string_view text) {
  // Frees the context on every exit, including the throws below.
  struct Release {
    skCH_TextureAntiAlias& self;
    ~Release() { self.cleanUp(); }
  } release{*this};
  createCrypto();
  std::string cipher;
  try {
    cipher = Base64::Decode(text);
  } catch (const std::invalid_argument& e) {
    // Rethrown so that callers meet a single error type for bad text.
    throw MarkedTextError(e.what());
  }
  // 32 bytes pass as two blocks, while 20 are rejected.
  if (cipher.size() % 16 != 0) throw MarkedTextError("The input data is not a complete block.");
  // OpenSSL may ask for one block of room beyond the input length.
  std::vector<unsigned char> plain(cipher.size() + 16);
  int written = 0;
  int finished = 0;
  if (EVP_DecryptUpdate(Ctx(cryp_), plain.data(), &written, reinterpret_cast<const unsigned char*>(cipher.data()),
                        static_cast<int>(cipher.size())) != 1 ||
      EVP_DecryptFinal_ex(Ctx(cryp_), plain.data() + written, &finished) != 1)
    throw MarkedTextError("Unable to decrypt the text");
  std::string_view bytes(reinterpret_cast<const char*>(plain.data()), static_cast<size_t>(written + finished));
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  std::string out = TextUtf16::ToUtf8(TextUtf16::ToUtf16(bytes));
  while (!out.empty() && out.back() == '\0') out.pop_back();
  return out;
}

std::string CDNParser::DeProcess(std::string_view inStr) {
  skCH_TextureAntiAlias cipher(Key(), Salt());
  return cipher.DeProcess(inStr);
}

std::string CDNParser::Key() { return KeySetting("markedTextKey", kDefaultKey); }

std::string CDNParser::Salt() { return KeySetting("markedTextSalt", kDefaultSalt); }

}  // namespace skCollisionDetectors
