#pragma once
// The outer layer of a song's text form: Base64 of the UTF-8 length as a 32-bit little-endian
// integer, then one gzip member of the UTF-8 text. Compress gives the same text for the same
// input. Decompress raises TextCompressor::Error for text that is not Base64 or not gzip (the
// shared compact-string reader's checks, util/misc/StringCompressor.h).
#include <string>
#include <string_view>

#include "util/misc/StringCompressor.h"

class TextCompressor {
 public:
  using Error = StringCompressor::Error;
  static std::string Compress(std::string_view text) { return StringCompressor::CompressString(text); }
  static std::string Decompress(std::string_view text) { return StringCompressor::DecompressString(text, false); }
};
