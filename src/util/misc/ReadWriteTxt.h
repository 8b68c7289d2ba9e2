#pragma once
// Text encrypted into Base64 with AES-256 in ECB mode and PKCS#7 padding. The key is the UTF-8 of
// the 32-byte text of the setting "readWriteTxtKey"; no key is built in, and without a key of 32
// bytes both directions raise ReadWriteTxt::Error. Decrypt also raises it for text that is not
// Base64 or whose padding is wrong.
// Threads: any.
#include <stdexcept>
#include <string>
#include <string_view>

class ReadWriteTxt {
 public:
  class Error : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  static std::string Encrypt(std::string_view text);
  static std::string Decrypt(std::string_view encrypted);
};
