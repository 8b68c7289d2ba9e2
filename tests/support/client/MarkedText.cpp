/*
 * Produces enciphered text in the packaged format that CDNParser reads, so tests can feed it their
 * own lists.
 */
#include "support/client/MarkedText.h"

#include <openssl/evp.h>

#include "data/CDNParser.h"

namespace TestSupport {

std::string EncipherMarkedText(std::string plain) {
  // Rounds up to whole 16-byte blocks: 20 bytes become 32, 16 stay 16 and an empty text stays
  // empty.
  plain.resize((plain.size() + 15) / 16 * 16, '\0');
  const std::string key = CDNParser::Key();
  unsigned char digest[16];
  unsigned int digestLength = 0;
  EVP_Digest(key.data(), key.size(), digest, &digestLength, EVP_md5(), nullptr);
  std::string cipher(plain.size(), '\0');
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  EVP_EncryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, digest, nullptr);
  // The input already fills whole blocks, so EVP_EncryptUpdate writes all of it and no final call
  // is needed.
  EVP_CIPHER_CTX_set_padding(ctx, 0);
  int written = 0;
  EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(cipher.data()), &written,
                    reinterpret_cast<const unsigned char*>(plain.data()), static_cast<int>(plain.size()));
  EVP_CIPHER_CTX_free(ctx);
  // The extra byte holds the NUL that EVP_EncodeBlock writes: 32 cipher bytes need 44 characters
  // plus one, and the resize below drops it.
  std::string base64(4 * ((cipher.size() + 2) / 3) + 1, '\0');
  const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(base64.data()),
                                     reinterpret_cast<const unsigned char*>(cipher.data()), static_cast<int>(cipher.size()));
  base64.resize(static_cast<size_t>(length));
  return std::string(CDNParser::kEncryptedToken) + base64;
}

}  // namespace TestSupport
