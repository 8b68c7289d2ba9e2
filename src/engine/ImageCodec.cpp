/*
 * Converts between encoded image bytes and pixel arrays through libpng and TurboJPEG. Decode picks
 * the library from the signature, and each decoder reads the header, checks the size, decodes into
 * a local buffer and fills `out` only on success. The encoders answer with an empty vector on
 * failure. Library handles sit in owning wrappers, so every early return releases them.
 */
#include "engine/ImageCodec.h"

#include <png.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace Engine::ImageCodec {

namespace {

struct TjClose {
  void operator()(void* h) const { tjDestroy(h); }
};
using TjHandle = std::unique_ptr<void, TjClose>;

// Owns libpng's image state. It must be zeroed and given its version before any call, and it is
// not copyable because two copies would free the same state.
struct PngImage {
  png_image image;
  PngImage() {
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
  }
  ~PngImage() { png_image_free(&image); }
  PngImage(const PngImage&) = delete;
  PngImage& operator=(const PngImage&) = delete;
};

// Takes long long so that libpng's unsigned 32-bit sizes arrive without turning negative.
bool SizeAllowed(long long w, long long h, int maxDimension, std::string& error) {
  if (w <= 0 || h <= 0) {
    error = "the image has no pixels";
    return false;
  }
  if (w > maxDimension || h > maxDimension) {
    error = "the image is " + std::to_string(w) + " x " + std::to_string(h) + ", above the limit of " +
            std::to_string(maxDimension);
    return false;
  }
  return true;
}

bool DecodePng(const uint8_t* data, size_t size, int maxDimension, Image& out, std::string& error) {
  PngImage png;
  // Fills in width and height from the header; the output format has to be set between this call
  // and the final read.
  if (!png_image_begin_read_from_memory(&png.image, data, size)) {
    error = std::string("PNG: ") + png.image.message;
    return false;
  }
  if (!SizeAllowed(png.image.width, png.image.height, maxDimension, error)) return false;
  png.image.format = PNG_FORMAT_RGBA;
  const int w = static_cast<int>(png.image.width);
  const int h = static_cast<int>(png.image.height);
  // Four bytes per pixel, computed in size_t: 1920 x 1080 needs 8294400 bytes.
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4u);
  // A negative stride writes the file's first (top) row last: the array starts at the bottom.
  if (!png_image_finish_read(&png.image, nullptr, pixels.data(), -w * 4, nullptr)) {
    error = std::string("PNG: ") + png.image.message;
    return false;
  }
  out.width = w;
  out.height = h;
  out.kind = Kind::Png;
  out.rgba = std::move(pixels);
  return true;
}

bool DecodeJpeg(const uint8_t* data, size_t size, int maxDimension, Image& out, std::string& error) {
  TjHandle tj(tjInitDecompress());
  if (!tj) {
    error = "JPEG: no decoder";
    return false;
  }
  int w = 0, h = 0, subsampling = 0, colorspace = 0;
  const auto length = static_cast<unsigned long>(size);
  if (tjDecompressHeader3(tj.get(), data, length, &w, &h, &subsampling, &colorspace) != 0) {
    error = std::string("JPEG: ") + tjGetErrorStr2(tj.get());
    return false;
  }
  if (!SizeAllowed(w, h, maxDimension, error)) return false;
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4u);
  // Stopping on warnings turns damaged or cut-off data into an error instead of a partly filled
  // picture, and the scan limit bounds the work a progressive file can demand.
  const int flags = TJFLAG_BOTTOMUP | TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;
  if (tjDecompress2(tj.get(), data, length, pixels.data(), w, w * 4, h, TJPF_RGBA, flags) != 0) {
    error = std::string("JPEG: ") + tjGetErrorStr2(tj.get());
    return false;
  }
  out.width = w;
  out.height = h;
  out.kind = Kind::Jpeg;
  out.rgba = std::move(pixels);
  return true;
}

}  // namespace

Kind Sniff(const uint8_t* data, size_t size) {
  static constexpr uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  // Each length test comes before the bytes are read, so short or empty input ends as Unknown.
  if (size >= 8 && std::memcmp(data, kPng, 8) == 0) return Kind::Png;
  if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return Kind::Jpeg;
  return Kind::Unknown;
}

bool Decode(const uint8_t* data, size_t size, int maxDimension, Image& out, std::string& error) {
  switch (Sniff(data, size)) {
    case Kind::Png: return DecodePng(data, size, maxDimension, out, error);
    case Kind::Jpeg: return DecodeJpeg(data, size, maxDimension, out, error);
    case Kind::Unknown: break;
  }
  error = "not a PNG or JPEG image";
  return false;
}

std::vector<uint8_t> EncodePng(const uint8_t* pixels, int width, int height, int channels) {
  // Indexed by channel count; entry 0 is a filler that the range check below keeps out of use.
  static constexpr png_uint_32 kFormats[5] = {0, PNG_FORMAT_GRAY, PNG_FORMAT_GA, PNG_FORMAT_RGB, PNG_FORMAT_RGBA};
  if (width <= 0 || height <= 0 || channels < 1 || channels > 4) return {};
  PngImage png;
  png.image.width = static_cast<png_uint_32>(width);
  png.image.height = static_cast<png_uint_32>(height);
  png.image.format = kFormats[channels];
  const int stride = -width * channels;  // bottom row first in memory, top row first in the file
  png_alloc_size_t size = 0;
  // Called twice: without a buffer it only reports the size needed, then it writes into a vector
  // of that size.
  if (!png_image_write_to_memory(&png.image, nullptr, &size, 0, pixels, stride, nullptr)) return {};
  std::vector<uint8_t> out(size);
  if (!png_image_write_to_memory(&png.image, out.data(), &size, 0, pixels, stride, nullptr)) return {};
  // The second call sets `size` to the bytes really written, so any surplus is cut off.
  out.resize(size);
  return out;
}

std::vector<uint8_t> EncodeJpeg(const uint8_t* pixels, int width, int height, int channels, int quality) {
  // Two channels are refused here, although EncodePng takes them, as no format below covers grey
  // with alpha.
  if (width <= 0 || height <= 0 || (channels != 1 && channels != 3 && channels != 4)) return {};
  TjHandle tj(tjInitCompress());
  if (!tj) return {};
  const int format = channels == 1 ? TJPF_GRAY : (channels == 3 ? TJPF_RGB : TJPF_RGBA);
  // Colour images store chroma at half resolution in both directions; grey has no chroma to
  // reduce.
  const int subsampling = channels == 1 ? TJSAMP_GRAY : TJSAMP_420;
  // Starting from null lets TurboJPEG allocate the output, which must go back through tjFree even
  // when compression fails.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  const int rc = tjCompress2(tj.get(), pixels, width, width * channels, height, format, &buffer, &size, subsampling,
                             std::clamp(quality, 1, 100), TJFLAG_BOTTOMUP);
  std::vector<uint8_t> out;
  if (rc == 0) out.assign(buffer, buffer + size);
  tjFree(buffer);
  return out;
}

}  // namespace Engine::ImageCodec
