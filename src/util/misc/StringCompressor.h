#pragma once
// The compact compressed string: Base64 of a 4-byte length L (the UTF-8 size of the text) and
// one gzip stream of the text's UTF-8 bytes. Strings made by the server carry L big-endian,
// CompressString writes it little-endian.
//
// DecompressString inflates into exactly L bytes: a stream shorter than L leaves NULs at the
// end, a longer one is cut at L (a character cut in two becomes U+FFFD). It raises
// StringCompressor::Error for text that is not Base64, a block shorter than 4 bytes, an L that
// is negative or above the setting "compactStringMaxBytes" (default 16 MiB; refused before
// anything is allocated) and damaged or truncated gzip data, also when L is 0.
// Threads: any (no shared state beyond the settings read).
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

class StringCompressor {
 public:
  class Error : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  static constexpr int64_t kDefaultMaxBytes = 16 * 1024 * 1024;

  static std::string DecompressString(std::string_view compressed, bool compressedOnServer);
  static std::string CompressString(std::string_view text);

  // The setting's value, else the default.
  static int64_t MaxBytes();
};
