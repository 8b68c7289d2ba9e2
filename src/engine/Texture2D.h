#pragma once
// A texture with pixels in memory. Pixel arrays start at the bottom row: index = y × width + x.
// Formats keep their own byte layout (raw data); reads and writes convert through Color (floats)
// or Color32 (bytes: clamp to 0..1, × 255 in single precision, nearest with ties to even).
// An unreadable texture (Apply with makeNoLongerReadable, LoadImage with markNonReadable) refuses
// pixel reads and writes with a logged error. Only mip level 0 holds pixels; mipmapCount says how
// many levels the chain would have.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Texture.h"

namespace Engine {

enum class TextureFormat { Alpha8 = 1, RGB24 = 3, RGBA32 = 4, ARGB32 = 5, RGBAFloat = 20, R8 = 63 };

// Bytes per pixel of a format.
int BytesPerPixel(TextureFormat format);

class Texture2D final : public Texture {
  KVRT_TYPE(Texture2D, Texture, "Engine.Texture2D")

 public:
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true,
            bool linear = false);
  Texture2D(const Texture2D&) = default;
  ~Texture2D() override = default;

  int width() const override { return width_; }
  int height() const override { return height_; }
  TextureFormat format() const { return format_; }
  int mipmapCount() const { return mipmapCount_; }
  // The pixels by size and format (only level 0 holds pixels).
  size_t MemorySize() const override;
  bool isReadable() const { return readable_; }
  bool linear() const { return linear_; }

  // Pixels; outside coordinates follow the wrap mode. Unreadable: logged, black / nothing.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color color);
  // Bilinear read at normalised coordinates (pixel centres at (i + 0.5) / size), wrap mode applied.
  Color GetPixelBilinear(float u, float v) const;
  std::vector<Color> GetPixels() const;
  std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
  void SetPixels(std::span<const Color> colors);
  void SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> colors);
  std::vector<Color32> GetPixels32() const;
  void SetPixels32(std::span<const Color32> colors);
  void SetPixels32(int x, int y, int blockWidth, int blockHeight, std::span<const Color32> colors);

  // Uploads the pixels (counted); `makeNoLongerReadable` drops the memory copy's readability.
  void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
  int applyCount() const { return applyCount_; }

  // New size (and format); the pixels become transparent black. False when the size is invalid.
  bool Reinitialize(int width, int height);
  bool Reinitialize(int width, int height, TextureFormat format, bool mipChain);

  const std::vector<uint8_t>& GetRawTextureData() const { return data_; }
  // False (logged) when the byte count does not match size and format.
  bool LoadRawTextureData(std::span<const uint8_t> bytes);

  // Decodes PNG or JPEG: the texture takes the image's size; PNG keeps RGBA32 or becomes ARGB32,
  // JPEG becomes RGB24. Anything else (or an image above the limit) answers false, logs an error
  // naming the texture and leaves it as it was.
  bool LoadImage(std::span<const uint8_t> bytes, bool markNonReadable = false);
  // Empty (logged) when unreadable. RGB24 and R8 encode without alpha.
  std::vector<uint8_t> EncodeToPNG() const;
  std::vector<uint8_t> EncodeToJPG(int quality = 75) const;

  // Largest width or height LoadImage accepts (default 8192).
  static int ImageSizeLimit();
  static void SetImageSizeLimit(int pixels);

  // Reads `source` of the active render texture into this texture at (destX, destY). Logged and
  // refused without an active render texture or when unreadable; parts outside either are cut.
  void ReadPixels(Rect source, int destX, int destY, bool recalculateMipMaps = true);

  // For the engine's own drawing (no readability check): 32-bit pixels, direct for RGBA32, else
  // converted into `scratch`.
  const Color32* PixelsForDrawing(std::vector<Color32>& scratch) const;
  // Direct byte access for the engine's own drawing (no readability check).
  uint8_t* MutableData() { return data_.data(); }
  const uint8_t* Data() const { return data_.data(); }

 private:
  bool CheckReadable() const;
  bool CheckBlock(int x, int y, int w, int h, size_t count) const;
  size_t Offset(int x, int y) const;
  Color ReadAt(size_t offset) const;
  void WriteAt(size_t offset, Color color);
  Color32 Read32At(size_t offset) const;
  void Write32At(size_t offset, Color32 color);
  int WrapX(int x) const;
  int WrapY(int y) const;
  std::vector<uint8_t> ToBytes(int channels) const;

  int width_;
  int height_;
  TextureFormat format_;
  int mipmapCount_;
  bool linear_;
  bool readable_ = true;
  int applyCount_ = 0;
  std::vector<uint8_t> data_;
};

}  // namespace Engine
