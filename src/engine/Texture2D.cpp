/*
 * Stores one level of pixels as tightly packed bytes in the texture's format and converts them on
 * each access. Pixel calls turn coordinates into a byte offset, then go through a pair of read and
 * write helpers, one for float colours and one for 8-bit colours. Methods that give or take single
 * pixels and blocks first check that the texture is still readable. Image loading replaces size,
 * format and pixels together, while drawing and encoding convert to the layout they need.
 */
#include "engine/Texture2D.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/ImageCodec.h"
#include "engine/Log.h"
#include "engine/RenderTexture.h"

namespace Engine {

namespace {

// Shared by all textures and handed to the decoder by LoadImage.
int gImageSizeLimit = 8192;

// Counts the halvings of the longer side down to 1: 256 x 64 gives 9 levels. This is only a
// number, as data_ has room for the base level alone.
int MipCount(int w, int h, bool chain) {
  if (!chain) return 1;
  return static_cast<int>(std::bit_width(static_cast<unsigned>(std::max(w, h))));
}

float Channel(uint8_t v) { return static_cast<float>(v) / 255.0f; }

}  // namespace

// Maps an index to 0..size - 1 for a positive size.
int WrapTexel(int i, int size, TextureWrapMode mode) {
  switch (mode) {
    // The second modulo handles negative indices, whose remainder is negative in C++: with size 4,
    // -1 becomes 3.
    case TextureWrapMode::Repeat: return ((i % size) + size) % size;
    case TextureWrapMode::Clamp: return std::clamp(i, 0, size - 1);
    case TextureWrapMode::Mirror: {
      const int period = 2 * size;
      const int m = ((i % period) + period) % period;
      // The second half of the period runs backwards and repeats the edge texel: with size 4, both
      // 3 and 4 give 3, and -1 gives 0.
      return m < size ? m : period - 1 - m;
    }
    case TextureWrapMode::MirrorOnce: {
      // Mirrors once about the edge before texel 0, then clamps: with size 4, -1 gives 0, -3 gives
      // 2 and -7 gives 3.
      const int m = i < 0 ? -i - 1 : i;
      return std::min(m, size - 1);
    }
  }
  return 0;
}

int BytesPerPixel(TextureFormat format) {
  switch (format) {
    case TextureFormat::Alpha8:
    case TextureFormat::R8: return 1;
    case TextureFormat::RGB24: return 3;
    case TextureFormat::RGBA32:
    case TextureFormat::ARGB32: return 4;
    case TextureFormat::RGBAFloat: return 16;
  }
  return 4;
}

// Sizes below 1 are raised to 1, whereas Reinitialize refuses them. The buffer is sized from the
// corrected values.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain, bool linear)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      format_(format),
      mipmapCount_(MipCount(width_, height_, mipChain)),
      linear_(linear),
      data_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * static_cast<size_t>(BytesPerPixel(format))) {}

int Texture2D::ImageSizeLimit() { return gImageSizeLimit; }
void Texture2D::SetImageSizeLimit(int pixels) { gImageSizeLimit = std::max(pixels, 1); }

// Logs the refusal itself, so callers just return an empty result.
bool Texture2D::CheckReadable() const {
  if (readable_) return true;
  Debug::LogError("Texture '" + name() + "' is not readable: its pixels were given up by Apply or LoadImage", this);
  return false;
}

// Checks the bounds before the count, so a negative width or height never reaches the unsigned
// product. More pixels than needed are accepted.
bool Texture2D::CheckBlock(int x, int y, int w, int h, size_t count) const {
  if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > width_ || y + h > height_) {
    Debug::LogError("Texture '" + name() + "': the block lies outside the texture", this);
    return false;
  }
  if (count < static_cast<size_t>(w) * static_cast<size_t>(h)) {
    Debug::LogError("Texture '" + name() + "': too few pixels for the block", this);
    return false;
  }
  return true;
}

// Byte position of a pixel, rows without padding: in an RGB24 texture 4 wide, (1, 2) lies at (2 *
// 4 + 1) * 3 = 27. The coordinates must already be inside the texture.
size_t Texture2D::Offset(int x, int y) const {
  return (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) *
         static_cast<size_t>(BytesPerPixel(format_));
}

int Texture2D::WrapX(int x) const { return WrapTexel(x, width_, wrapMode); }
int Texture2D::WrapY(int y) const { return WrapTexel(y, height_, wrapMode); }

// Handles the float format itself and leaves the others to Read32At, which hands only the float
// format back. Keep that split when adding a format, or the two would call each other without end.
Color Texture2D::ReadAt(size_t o) const {
  const uint8_t* p = data_.data() + o;
  switch (format_) {
    case TextureFormat::RGBAFloat: {
      float f[4];
      // Copied rather than read through a float pointer, which a byte buffer does not allow under
      // the aliasing rules.
      std::memcpy(f, p, sizeof f);
      return {f[0], f[1], f[2], f[3]};
    }
    default: return Read32At(o);
  }
}

// Float textures keep the colour at full precision; the others round it through Color32.
void Texture2D::WriteAt(size_t o, Color c) {
  if (format_ == TextureFormat::RGBAFloat) {
    const float f[4] = {c.r, c.g, c.b, c.a};
    std::memcpy(data_.data() + o, f, sizeof f);
    return;
  }
  Write32At(o, Color32(c));
}

// Channels the format lacks are filled in: Alpha8 reads as white with its alpha, R8 as opaque red,
// RGB24 as opaque.
Color32 Texture2D::Read32At(size_t o) const {
  const uint8_t* p = data_.data() + o;
  switch (format_) {
    case TextureFormat::Alpha8: return {255, 255, 255, p[0]};
    case TextureFormat::R8: return {p[0], 0, 0, 255};
    case TextureFormat::RGB24: return {p[0], p[1], p[2], 255};
    case TextureFormat::RGBA32: return {p[0], p[1], p[2], p[3]};
    case TextureFormat::ARGB32: return {p[1], p[2], p[3], p[0]};
    case TextureFormat::RGBAFloat: return Color32(ReadAt(o));
  }
  return {};
}

// Channels the format lacks are dropped, so writing and reading back can change a colour: R8 keeps
// red alone.
void Texture2D::Write32At(size_t o, Color32 c) {
  uint8_t* p = data_.data() + o;
  switch (format_) {
    case TextureFormat::Alpha8: p[0] = c.a; return;
    case TextureFormat::R8: p[0] = c.r; return;
    case TextureFormat::RGB24: p[0] = c.r, p[1] = c.g, p[2] = c.b; return;
    case TextureFormat::RGBA32: p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a; return;
    case TextureFormat::ARGB32: p[0] = c.a, p[1] = c.r, p[2] = c.g, p[3] = c.b; return;
    case TextureFormat::RGBAFloat: WriteAt(o, Color{Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}); return;
  }
}

// Coordinates outside the texture are wrapped by wrapMode, while SetPixel ignores them.
Color Texture2D::GetPixel(int x, int y) const {
  if (!CheckReadable()) return {};
  return ReadAt(Offset(WrapX(x), WrapY(y)));
}

void Texture2D::SetPixel(int x, int y, Color color) {
  if (!CheckReadable()) return;
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  WriteAt(Offset(x, y), color);
}

// Blends the four nearest texels whatever filterMode says; neighbours across an edge follow
// wrapMode.
Color Texture2D::GetPixelBilinear(float u, float v) const {
  if (!CheckReadable()) return {};
  // The half texel puts sample points at texel centres: with width 4, u = 0.5 gives 1.5, an even
  // mix of texels 1 and 2.
  const float fx = u * static_cast<float>(width_) - 0.5f;
  const float fy = v * static_cast<float>(height_) - 0.5f;
  // Floor, not a plain cast, which would round towards zero: u = 0 gives -0.5, which must start at
  // texel -1 with a weight of 0.5.
  const float x0f = std::floor(fx), y0f = std::floor(fy);
  const float tx = fx - x0f, ty = fy - y0f;
  const int x0 = static_cast<int>(x0f), y0 = static_cast<int>(y0f);
  const Color a = ReadAt(Offset(WrapX(x0), WrapY(y0)));
  const Color b = ReadAt(Offset(WrapX(x0 + 1), WrapY(y0)));
  const Color c = ReadAt(Offset(WrapX(x0), WrapY(y0 + 1)));
  const Color d = ReadAt(Offset(WrapX(x0 + 1), WrapY(y0 + 1)));
  auto mix = [](float p, float q, float t) { return p + (q - p) * t; };
  auto row = [&](Color p, Color q) {
    return Color{mix(p.r, q.r, tx), mix(p.g, q.g, tx), mix(p.b, q.b, tx), mix(p.a, q.a, tx)};
  };
  const Color bottom = row(a, b), top = row(c, d);
  return {mix(bottom.r, top.r, ty), mix(bottom.g, top.g, ty), mix(bottom.b, top.b, ty), mix(bottom.a, top.a, ty)};
}

std::vector<Color> Texture2D::GetPixels() const { return GetPixels(0, 0, width_, height_); }

// The result is row by row from (x, y). It is empty both for a refused block and for one of zero
// size.
std::vector<Color> Texture2D::GetPixels(int x, int y, int w, int h) const {
  if (!CheckReadable() || !CheckBlock(x, y, w, h, static_cast<size_t>(std::max(w, 0) * std::max(h, 0)))) return {};
  std::vector<Color> out;
  out.reserve(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) out.push_back(ReadAt(Offset(x + i, y + j)));
  return out;
}

void Texture2D::SetPixels(std::span<const Color> colors) { SetPixels(0, 0, width_, height_, colors); }

// Nothing is written unless the whole block fits, so a refusal leaves no partial change.
void Texture2D::SetPixels(int x, int y, int w, int h, std::span<const Color> colors) {
  if (!CheckReadable() || !CheckBlock(x, y, w, h, colors.size())) return;
  size_t k = 0;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) WriteAt(Offset(x + i, y + j), colors[k++]);
}

std::vector<Color32> Texture2D::GetPixels32() const {
  if (!CheckReadable()) return {};
  const size_t n = static_cast<size_t>(width_) * static_cast<size_t>(height_);
  std::vector<Color32> out(n);
  // RGBA32 already has the byte order of Color32, so the whole buffer is copied at once.
  if (format_ == TextureFormat::RGBA32) {
    std::memcpy(out.data(), data_.data(), n * 4);
    return out;
  }
  const auto bpp = static_cast<size_t>(BytesPerPixel(format_));
  for (size_t i = 0; i < n; ++i) out[i] = Read32At(i * bpp);
  return out;
}

void Texture2D::SetPixels32(std::span<const Color32> colors) { SetPixels32(0, 0, width_, height_, colors); }

void Texture2D::SetPixels32(int x, int y, int w, int h, std::span<const Color32> colors) {
  if (!CheckReadable() || !CheckBlock(x, y, w, h, colors.size())) return;
  size_t k = 0;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) Write32At(Offset(x + i, y + j), colors[k++]);
}

// Only the flag changes: the bytes stay in data_, so a texture that is no longer readable can
// still be drawn. Pixel writes do not touch applyCount_; this call does.
void Texture2D::Apply(bool, bool makeNoLongerReadable) {
  ++applyCount_;
  if (makeNoLongerReadable) readable_ = false;
}

bool Texture2D::Reinitialize(int width, int height) { return Reinitialize(width, height, format_, mipmapCount_ > 1); }

// Clears all pixels to zero bytes, even at an unchanged size. A refused size leaves the texture as
// it was.
bool Texture2D::Reinitialize(int width, int height, TextureFormat format, bool mipChain) {
  if (width <= 0 || height <= 0) {
    Debug::LogError("Texture '" + name() + "': cannot take the size " + std::to_string(width) + " x " +
                        std::to_string(height),
                    this);
    return false;
  }
  width_ = width;
  height_ = height;
  format_ = format;
  mipmapCount_ = MipCount(width, height, mipChain);
  data_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(BytesPerPixel(format)), 0);
  return true;
}

// The bytes must be in the texture's own format and match its buffer exactly: 2 x 2 in RGB24 takes
// 12.
bool Texture2D::LoadRawTextureData(std::span<const uint8_t> bytes) {
  if (bytes.size() != data_.size()) {
    Debug::LogError("Texture '" + name() + "': raw data of " + std::to_string(bytes.size()) + " bytes, expected " +
                        std::to_string(data_.size()),
                    this);
    return false;
  }
  std::copy(bytes.begin(), bytes.end(), data_.begin());
  return true;
}

// Decodes into a separate image first, so bad data leaves the old pixels, size and readability
// untouched.
bool Texture2D::LoadImage(std::span<const uint8_t> bytes, bool markNonReadable) {
  ImageCodec::Image image;
  std::string error;
  if (!ImageCodec::Decode(bytes.data(), bytes.size(), gImageSizeLimit, image, error)) {
    Debug::LogError("Texture '" + name() + "': LoadImage refused the data: " + error, this);
    return false;
  }
  TextureFormat format = TextureFormat::RGB24;
  // A PNG keeps RGBA32 if the texture already had it and otherwise becomes ARGB32; other kinds
  // become RGB24.
  if (image.kind == ImageCodec::Kind::Png)
    format = format_ == TextureFormat::RGBA32 ? TextureFormat::RGBA32 : TextureFormat::ARGB32;
  const bool mipChain = mipmapCount_ > 1;
  // A texture that had given up its pixels becomes readable again, unless markNonReadable makes
  // Apply end it below.
  readable_ = true;
  if (format == TextureFormat::RGBA32) {
    // The decoded array becomes the texture's own, without a cleared one in between.
    width_ = image.width;
    height_ = image.height;
    format_ = format;
    mipmapCount_ = MipCount(width_, height_, mipChain);
    data_ = std::move(image.rgba);
  } else {
    Reinitialize(image.width, image.height, format, mipChain);
    const size_t n = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
    const auto bpp = static_cast<size_t>(BytesPerPixel(format));
    for (size_t i = 0; i < n; ++i) {
      const uint8_t* p = image.rgba.data() + i * 4;
      // Puts the decoded RGBA bytes in the target order; for RGB24 the alpha is dropped here.
      Write32At(i * bpp, Color32{p[0], p[1], p[2], p[3]});
    }
  }
  Apply(true, markNonReadable);
  return true;
}

// Copies from the active render texture. Fractions in the source rectangle are cut off, and pixels
// landing outside this texture are skipped.
void Texture2D::ReadPixels(Rect source, int destX, int destY, bool) {
  RenderTexture* rt = RenderTexture::active();
  if (!rt) {
    Debug::LogError("Texture '" + name() + "': ReadPixels without an active render texture", this);
    return;
  }
  if (!CheckReadable()) return;
  const int sx = static_cast<int>(source.x), sy = static_cast<int>(source.y);
  const int w = static_cast<int>(source.width), h = static_cast<int>(source.height);
  const auto pixels = rt->ReadPixels(RectInt(sx, sy, w, h));
  if (pixels.empty()) return;
  // ReadPixels gives the clipped rectangle; its width follows from the clip.
  const int x0 = std::max(sx, 0), y0 = std::max(sy, 0);
  const int cw = std::min(sx + w, rt->width()) - x0;
  // The height comes from the number of pixels returned: 24 pixels at a clipped width of 8 make 3
  // rows.
  const int ch = cw > 0 ? static_cast<int>(pixels.size()) / cw : 0;
  for (int j = 0; j < ch; ++j)
    for (int i = 0; i < cw; ++i) {
      // Clipping on the low side shifts the target as well: with sx = -2 and destX = 5, the first
      // pixel received lands in column 7.
      const int tx = destX + (x0 - sx) + i, ty = destY + (y0 - sy) + j;
      if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
      Write32At(Offset(tx, ty), pixels[static_cast<size_t>(j) * static_cast<size_t>(cw) + static_cast<size_t>(i)]);
    }
}

// Skips the readable check on purpose of drawing. The pointer leads into the texture's own buffer
// or into `scratch`, so it lasts only until that one is changed or freed.
const Color32* Texture2D::PixelsForDrawing(std::vector<Color32>& scratch) const {
  static_assert(sizeof(Color32) == 4);
  if (format_ == TextureFormat::RGBA32) return reinterpret_cast<const Color32*>(data_.data());
  const size_t n = static_cast<size_t>(width_) * static_cast<size_t>(height_);
  scratch.resize(n);
  const auto bpp = static_cast<size_t>(BytesPerPixel(format_));
  for (size_t i = 0; i < n; ++i) scratch[i] = Read32At(i * bpp);
  return scratch.data();
}

// Packs each pixel as its first `channels` values of r, g, b, a, so 3 drops the alpha. `channels`
// must not exceed 4, the size of the array copied from.
std::vector<uint8_t> Texture2D::ToBytes(int channels) const {
  if (channels == 4 && format_ == TextureFormat::RGBA32) return data_;
  const size_t n = static_cast<size_t>(width_) * static_cast<size_t>(height_);
  const auto bpp = static_cast<size_t>(BytesPerPixel(format_));
  const auto ch = static_cast<size_t>(channels);
  std::vector<uint8_t> out(n * ch);
  for (size_t i = 0; i < n; ++i) {
    const Color32 c = Read32At(i * bpp);
    const uint8_t all[4] = {c.r, c.g, c.b, c.a};
    std::memcpy(out.data() + i * ch, all, ch);
  }
  return out;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
  if (!CheckReadable()) return {};
  // RGB24 and R8 have no alpha to keep, so their PNG has three channels.
  const int channels = (format_ == TextureFormat::RGB24 || format_ == TextureFormat::R8) ? 3 : 4;
  // Passes the buffer directly, avoiding the copy ToBytes would make.
  if (channels == 4 && format_ == TextureFormat::RGBA32)
    return ImageCodec::EncodePng(data_.data(), width_, height_, 4);
  const auto bytes = ToBytes(channels);
  return ImageCodec::EncodePng(bytes.data(), width_, height_, channels);
}

// JPEG has no alpha, so colours are written as stored, without blending over a background.
std::vector<uint8_t> Texture2D::EncodeToJPG(int quality) const {
  if (!CheckReadable()) return {};
  if (format_ == TextureFormat::RGB24) return ImageCodec::EncodeJpeg(data_.data(), width_, height_, 3, quality);
  const auto bytes = ToBytes(3);
  return ImageCodec::EncodeJpeg(bytes.data(), width_, height_, 3, quality);
}

}  // namespace Engine

namespace Engine {

// Counts the base level only, worked out from size and format.
size_t Texture2D::MemorySize() const {
  return static_cast<size_t>(width_) * static_cast<size_t>(height_) * static_cast<size_t>(BytesPerPixel(format_));
}

}  // namespace Engine
