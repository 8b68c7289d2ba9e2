/*
 * Computes the MD5 digest of a byte span as lowercase hex, two characters per byte with the high
 * half first, so 0x3f becomes "3f".
 */
#include "net/LikesCounterService.h"

#include <openssl/evp.h>

std::string LikesCounterService::GetHash(std::span<const uint8_t> bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    text += kHex[digest[i] >> 4];
    text += kHex[digest[i] & 0xF];
  }
  return text;
}
