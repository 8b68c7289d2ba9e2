#pragma once
// The AES text functions (AES-CBC with PKCS#7 padding over UTF-8 text). EncryptPassword, the one
// in use, encrypts under SHA-256 of the connection's random key with a fresh random vector and
// gives Base64(vector + ciphertext). Errors are std::invalid_argument naming the argument.
#include <string>
#include <string_view>

class QXCrypto {
 public:
  static std::string EncryptPassword(std::string_view password, std::string_view key);
  // SHA-256 of HexStringToByte(StringToHexString(text)): 32 bytes.
  static std::string CreateEncryptionKeyBytesFromHashKey(std::string_view text);
  // Each UTF-8 byte in lower-case hexadecimal without a leading zero, concatenated.
  static std::string StringToHexString(std::string_view text);
  // Bytes from pairs of hex digits; a last odd digit is ignored; other characters are an error.
  static std::string HexStringToByte(std::string_view hex);
  // Base64 of the ciphertext under a hexadecimal key and a fixed all-zero vector.
  static std::string EncryptText(std::string_view text, std::string_view hexKey);
  static std::string DecryptStringFromBytes(std::string_view cipher, std::string_view key, std::string_view iv);
  static std::string ByteArrayToHexString(std::string_view bytes);
};
