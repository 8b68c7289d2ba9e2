#pragma once
// Marked texts: a text shipped encrypted begins with the marker "%%Uj1JU1STBnL2%%" (cut off by
// the reader) followed by Base64 (standard alphabet, '=' padding) of AES-128-ECB cipher bytes
// with zero padding. The AES key is the MD5 digest of the UTF-8 bytes of the first key string
// (setting "markedTextKey"); the MD5 of the second (setting "markedTextSalt") is kept as the
// initialisation vector, which ECB does not use. The plain text is the decrypted bytes as
// UTF-8 (a leading byte-order mark dropped, invalid sequences as U+FFFD) with trailing U+0000
// removed. Text that is not Base64 or not whole cipher blocks raises MarkedTextError; no
// partial text is answered.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace skCollisionDetectors {

class MarkedTextError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class skCH_TextureAntiAlias {
 public:
  skCH_TextureAntiAlias(std::string key, std::string salt);
  skCH_TextureAntiAlias(const skCH_TextureAntiAlias&) = delete;
  skCH_TextureAntiAlias& operator=(const skCH_TextureAntiAlias&) = delete;
  ~skCH_TextureAntiAlias();

  // Usable again after each call.
  std::string DeProcess(std::string_view text);
  void cleanUp();

  const std::array<uint8_t, 16>& keyBytes() const { return keyBytes_; }

 private:
  void createCrypto();

  void* cryp_ = nullptr;  // the cipher context, present only during DeProcess
  std::string key_;
  std::string salt_;
  std::array<uint8_t, 16> keyBytes_{};
  std::array<uint8_t, 16> ivBytes_{};
};

class CDNParser {
 public:
  static constexpr std::string_view kEncryptedToken = "%%Uj1JU1STBnL2%%";
  static constexpr std::string_view kDefaultKey = "kvrt-marked-text-key-1";  // 22 characters
  static constexpr std::string_view kDefaultSalt = "kvrt-marked-text-salt-kept-for-the-old-format.";  // 46

  // The plain text of the text after the marker.
  static std::string DeProcess(std::string_view inStr);
  // The two key strings from the build settings (an empty setting keeps the default).
  static std::string Key();
  static std::string Salt();
};

}  // namespace skCollisionDetectors

using skCollisionDetectors::CDNParser;
