#pragma once
// A text hidden in the lowest bits of an image's pixels: bits read column by column (x from 0),
// each column from the top row down, red, green and blue of each pixel (alpha unread), filling
// bytes from the most significant bit. The first four bytes are the text's big-endian length,
// the text follows as ASCII (bytes above 127 read as "?"). A length below 0 or beyond what the
// image holds is cut to the bytes the image holds.
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class Texture2D;
}

class SponsorLogoLoader {
 public:
  static std::string Load(const Engine::Texture2D& image);
  // The first four hidden bytes as a big-endian signed length (0 when the image holds fewer).
  static int32_t GetSize(const Engine::Texture2D& image);
  static std::vector<uint8_t> Decode(int32_t length, const Engine::Texture2D& image);
  // The hidden bytes [start, start + length), cut to the whole bytes the image holds.
  static std::vector<uint8_t> Decode(int32_t start, int32_t length, const Engine::Texture2D& image);
  static int32_t CombineToInt(uint8_t b1, uint8_t b2, uint8_t b3, uint8_t b4);
  // The lowest bit of round(channel × 255), halves to even.
  static int GetLSB(float channel);
  // Bit 7 − index set (bit 1) or cleared (bit 0); any other bit leaves the byte as it is.
  static uint8_t SetBitInByte(uint8_t byte, int index, int bit);
};
