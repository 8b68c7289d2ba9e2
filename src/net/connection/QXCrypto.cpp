/*
 * Turns text into AES-CBC ciphertext and back, and derives the key for password encryption. The
 * cipher calls go through one helper, which turns a failed run into an exception. For a password
 * the key text passes through hexadecimal, back to bytes and then SHA-256, so a change in either
 * hex step changes the resulting key. No state is kept between calls.
 */
#include "net/connection/QXCrypto.h"

#include <openssl/rand.h>
#include <openssl/sha.h>

#include <optional>
#include <stdexcept>

#include "util/AesCipher.h"
#include "util/Base64.h"

namespace {

std::string Crypt(bool encrypt, std::string_view input, std::string_view key, std::string_view iv) {
  std::optional<std::string> out = AesCipher::Run(encrypt, AesCipher::Mode::Cbc, input, key, iv);
  if (!out) throw std::invalid_argument(encrypt ? "plainText: cannot encrypt" : "cipherText: bad padding or key");
  return std::move(*out);
}

std::string Sha256(std::string_view bytes) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
  // The length is passed explicitly because a digest may contain zero bytes.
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
  // A failed draw stops here, otherwise the zero-filled buffer would serve as the vector.
  if (RAND_bytes(reinterpret_cast<unsigned char*>(iv.data()), 16) != 1)
    throw std::runtime_error("no random bytes for the vector");
  // The vector leads the output so that the receiver can split it off; a 5-byte password gives 16
  // + 16 = 32 bytes before Base64.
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
    // Bytes 0x0a 0xbc give "abc", which HexStringToByte reads as the single byte 0xab.
    if (b >= 16) out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

std::string QXCrypto::HexStringToByte(std::string_view hex) {
  std::string out;
  out.reserve(hex.size() / 2);
  // Comparing i + 1 avoids subtracting from an unsigned size, which would wrap for empty input.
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
    // Both digits are written, so 0x0a gives "0a" and HexStringToByte restores the input.
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}
