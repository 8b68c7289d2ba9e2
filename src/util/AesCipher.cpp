/*
 * Encrypts or decrypts a whole buffer in one call. The key size chooses the OpenSSL cipher, a
 * fresh context is set up for the direction, and the update and final steps fill one output
 * buffer. Bad arguments throw, while a failing data step gives an empty optional.
 */
#include "util/AesCipher.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace {

struct CipherFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

// OpenSSL reads the key without being told its length, so the cipher must match the bytes really
// there.
const EVP_CIPHER* CipherFor(AesCipher::Mode mode, size_t keySize) {
  const bool cbc = mode == AesCipher::Mode::Cbc;
  switch (keySize) {
    case 16: return cbc ? EVP_aes_128_cbc() : EVP_aes_128_ecb();
    case 24: return cbc ? EVP_aes_192_cbc() : EVP_aes_192_ecb();
    case 32: return cbc ? EVP_aes_256_cbc() : EVP_aes_256_ecb();
    default: throw std::invalid_argument("Key: an AES key has 16, 24 or 32 bytes");
  }
}

}  // namespace

namespace AesCipher {

std::optional<std::string> Run(bool encrypt, Mode mode, std::string_view input, std::string_view key,
                               std::string_view iv) {
  if (mode == Mode::Cbc && iv.size() != 16) throw std::invalid_argument("IV: an AES vector has 16 bytes");
  const EVP_CIPHER* cipher = CipherFor(mode, key.size());
  std::unique_ptr<EVP_CIPHER_CTX, CipherFree> ctx(EVP_CIPHER_CTX_new());
  if (!ctx || EVP_CipherInit_ex(ctx.get(), cipher, nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                                mode == Mode::Cbc ? reinterpret_cast<const unsigned char*>(iv.data()) : nullptr,
                                encrypt ? 1 : 0) != 1)
    throw std::runtime_error("AES: cannot start");
  // One spare block holds the padding: encrypting 20 bytes takes a 36-byte buffer, gets 16 bytes
  // from the update and 16 from the final step, and is trimmed to 32.
  std::string out(input.size() + 16, '\0');
  int written = 0;
  int last = 0;
  auto* dst = reinterpret_cast<unsigned char*>(out.data());
  if (EVP_CipherUpdate(ctx.get(), dst, &written, reinterpret_cast<const unsigned char*>(input.data()),
                       static_cast<int>(input.size())) != 1 ||
      EVP_CipherFinal_ex(ctx.get(), dst + written, &last) != 1)
    return std::nullopt;
  out.resize(static_cast<size_t>(written + last));
  return out;
}

}  // namespace AesCipher
