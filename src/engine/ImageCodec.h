#pragma once
// PNG and JPEG bytes to and from 8-bit pixel arrays (libpng's simplified interface, TurboJPEG).
// Arrays start at the bottom row, as textures index them; files store the top row first: the
// flip happens here and nowhere else. Decoding reads the size first and refuses images above the
// limit before allocating; corrupt or truncated input answers false with a reason.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine::ImageCodec {

enum class Kind { Unknown, Png, Jpeg };

struct Image {
  int width = 0;
  int height = 0;
  Kind kind = Kind::Unknown;
  std::vector<uint8_t> rgba;  // width × height × 4, bottom row first
};

// The kind named by the first bytes (signature), Unknown when neither.
Kind Sniff(const uint8_t* data, size_t size);

// Decodes PNG or JPEG into RGBA. Images wider or higher than `maxDimension` are refused.
bool Decode(const uint8_t* data, size_t size, int maxDimension, Image& out, std::string& error);

// `channels` is 1 (grey), 2 (grey + alpha), 3 (RGB) or 4 (RGBA); rows bottom first, packed.
std::vector<uint8_t> EncodePng(const uint8_t* pixels, int width, int height, int channels);
// `channels` is 1, 3 or 4 (alpha dropped); quality 1..100 (clamped).
std::vector<uint8_t> EncodeJpeg(const uint8_t* pixels, int width, int height, int channels, int quality);

}  // namespace Engine::ImageCodec
