/*
 * Reads a text out of the lowest bits of an image's colour channels. Load takes the length from
 * GetSize, then decodes that many bytes after the four that hold it. Both go through the ranged
 * Decode, which walks the pixels from the first one again on each call, as nothing is kept between
 * calls.
 */
#include "util/core/SponsorLogoLoader.h"

#include <algorithm>
#include <cmath>

#include "engine/Texture2D.h"

namespace {

// Three bits per pixel, rounded down to whole bytes: 10 x 10 pixels hold 300 bits, so 37 bytes.
// The cast comes first so that the product is formed in 64 bits.
int64_t HiddenBytes(const Engine::Texture2D& image) {
  return static_cast<int64_t>(image.width()) * image.height() * 3 / 8;
}

}  // namespace

std::string SponsorLogoLoader::Load(const Engine::Texture2D& image) {
  std::string text;
  for (const uint8_t b : Decode(4, GetSize(image), image)) text.push_back(b > 127 ? '?' : static_cast<char>(b));
  return text;
}

int32_t SponsorLogoLoader::GetSize(const Engine::Texture2D& image) {
  const std::vector<uint8_t> b = Decode(0, 4, image);
  if (b.size() < 4) return 0;
  return CombineToInt(b[0], b[1], b[2], b[3]);
}

std::vector<uint8_t> SponsorLogoLoader::Decode(int32_t length, const Engine::Texture2D& image) {
  return Decode(4, length, image);
}

std::vector<uint8_t> SponsorLogoLoader::Decode(int32_t start, int32_t length, const Engine::Texture2D& image) {
  // A length with its top bit set arrives here as negative and yields no bytes.
  if (start < 0 || length <= 0) return {};
  // The length comes from the image itself: it is bounded by the bytes the image holds.
  const int64_t end = std::min<int64_t>(static_cast<int64_t>(start) + length, HiddenBytes(image));
  if (end <= start) return {};
  std::vector<uint8_t> bytes;
  // Room for `end` bytes, not `length`: the bytes before `start` are decoded too and cut off only
  // on return.
  bytes.reserve(static_cast<size_t>(end));
  uint8_t current = 0;
  int bits = 0;
  for (int x = 0; x < image.width(); ++x) {
    for (int y = image.height() - 1; y >= 0; --y) {
      const Engine::Color pixel = image.GetPixel(x, y);
      for (const float channel : {pixel.r, pixel.g, pixel.b}) {
        current = static_cast<uint8_t>((current << 1) | GetLSB(channel));
        if (++bits < 8) continue;
        bytes.push_back(current);
        current = 0;
        bits = 0;
        if (static_cast<int64_t>(bytes.size()) == end) return {bytes.begin() + start, bytes.end()};
      }
    }
  }
  return {};
}

int32_t SponsorLogoLoader::CombineToInt(uint8_t b1, uint8_t b2, uint8_t b3, uint8_t b4) {
  return static_cast<int32_t>((static_cast<uint32_t>(b1) << 24) | (static_cast<uint32_t>(b2) << 16) |
                              (static_cast<uint32_t>(b3) << 8) | b4);
}

int SponsorLogoLoader::GetLSB(float channel) {
  const float scaled = channel * 255.0f;
  // Written as a negated comparison so that NaN also ends here instead of reaching the integer
  // cast.
  if (!(std::fabs(scaled) < 2147483520.0f)) return 0;
  return static_cast<int>(static_cast<int64_t>(std::nearbyint(static_cast<double>(scaled))) & 1);
}

// Index 0 is the highest bit: index 2 gives the mask 32.
uint8_t SponsorLogoLoader::SetBitInByte(uint8_t byte, int index, int bit) {
  if (index < 0 || index > 7) return byte;
  const auto mask = static_cast<uint8_t>(1u << (7 - index));
  if (bit == 1) return static_cast<uint8_t>(byte | mask);
  if (bit == 0) return static_cast<uint8_t>(byte & ~mask);
  return byte;
}
