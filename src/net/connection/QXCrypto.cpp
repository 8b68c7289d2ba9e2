#include "net/connection/QXCrypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <memory>
#include <stdexcept>

#include "util/Base64.h"

namespace {

struct CipherFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

const EVP_CIPHER* CipherFor(size_t keySize) {
  switch (keySize) {
    case 16: return EVP_aes_128_cbc();
    case 24: return EVP_aes_192_cbc();
    case 32: return EVP_aes_256_cbc();
    default: throw std::invalid_argument("Key: an AES key has 16, 24 or 32 bytes");
  }
}

std::string Crypt(bool encrypt, std::string_view input, std::string_view key, std::string_view iv) {
  if (iv.size() != 16) throw std::invalid_argument("IV: an AES vector has 16 bytes");
  const EVP_CIPHER* cipher = CipherFor(key.size());
  std::unique_ptr<EVP_CIPHER_CTX, CipherFree> ctx(EVP_CIPHER_CTX_new());
  if (!ctx || EVP_CipherInit_ex(ctx.get(), cipher, nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                                reinterpret_cast<const unsigned char*>(iv.data()), encrypt ? 1 : 0) != 1)
    throw std::runtime_error("AES: cannot start");
  std::string out(input.size() + 16, '\0');
  int written = 0;
  int last = 0;
  auto* dst = reinterpret_cast<unsigned char*>(out.data());
  if (EVP_CipherUpdate(ctx.get(), dst, &written, reinterpret_cast<const unsigned char*>(input.data()),
                       static_cast<int>(input.size())) != 1 ||
      EVP_CipherFinal_ex(ctx.get(), dst + written, &last) != 1)
    throw std::invalid_argument(encrypt ? "plainText: cannot encrypt" : "cipherText: bad padding or key");
  out.resize(static_cast<size_t>(written + last));
  return out;
}

std::string Sha256(std::string_view bytes) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
  return std::string(reinterpret_cast<const char*>(digest), sizeof digest);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  throw std::invalid_argument("hex: not a hexadecimal digit");
}

}  // namespace

std::string QXCrypto::EncryptPassword(std::string_view password, std::string_view key) {
  std::string iv(16, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(iv.data()), 16) != 1)
    throw std::runtime_error("no random bytes for the vector");
  return Base64::Encode(iv + Crypt(true, password, CreateEncryptionKeyBytesFromHashKey(key), iv));
}

std::string QXCrypto::CreateEncryptionKeyBytesFromHashKey(std::string_view text) {
  return Sha256(HexStringToByte(StringToHexString(text)));
}

std::string QXCrypto::StringToHexString(std::string_view text) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 16) out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

std::string QXCrypto::HexStringToByte(std::string_view hex) {
  std::string out;
  out.reserve(hex.size() / 2);
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out += static_cast<char>(HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1]));
  return out;
}

std::string QXCrypto::EncryptText(std::string_view text, std::string_view hexKey) {
  if (text.empty()) throw std::invalid_argument("plainText");
  return Base64::Encode(Crypt(true, text, HexStringToByte(hexKey), std::string(16, '\0')));
}

std::string QXCrypto::DecryptStringFromBytes(std::string_view cipher, std::string_view key, std::string_view iv) {
  if (cipher.empty()) throw std::invalid_argument("cipherText");
  if (key.empty()) throw std::invalid_argument("Key");
  if (iv.empty()) throw std::invalid_argument("IV");
  return Crypt(false, cipher, key, iv);
}

std::string QXCrypto::ByteArrayToHexString(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}
