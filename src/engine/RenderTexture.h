#pragma once
// A texture cameras render into. Its pixels exist between Create() and Release() (a camera or
// ReadPixels creates it on first use); they are 32-bit colours, rows from the bottom (row 0 is
// y 0). Callers own the textures they make; the temporary pool owns its own.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Texture.h"

namespace Engine {

// ARGBFloat: four 32-bit float channels (kept as the 32-bit colours all targets hold here).
enum class RenderTextureFormat { ARGB32 = 0, Depth = 1, ARGBHalf = 2, RGB565 = 4, ARGB4444 = 5, Default = 7, ARGBFloat = 11, R8 = 16 };

struct RenderTextureDescriptor {
  int width = 0, height = 0;
  int depthBufferBits = 0;  // 0, 16, 24 or 32
  RenderTextureFormat format = RenderTextureFormat::Default;
  int antiAliasing = 1;
  friend bool operator==(const RenderTextureDescriptor&, const RenderTextureDescriptor&) = default;
};

class RenderTexture final : public Texture {
  KVRT_TYPE(RenderTexture, Texture, "Engine.RenderTexture")

 public:
  // Sizes below 1 become 1; depth bits other than 0, 16, 24, 32 become 24.
  RenderTexture(int width, int height, int depthBits, RenderTextureFormat format = RenderTextureFormat::Default);
  explicit RenderTexture(const RenderTextureDescriptor& desc);
  ~RenderTexture() override;

  int width() const override { return desc_.width; }
  int height() const override { return desc_.height; }
  // Size changes release the pixels.
  void SetWidth(int w);
  void SetHeight(int h);
  int depth() const { return desc_.depthBufferBits; }
  RenderTextureFormat format() const { return desc_.format; }
  const RenderTextureDescriptor& descriptor() const { return desc_; }
  // Compute programs may write it (a setting before Create).
  bool enableRandomWrite = false;

  bool Create();
  void Release();
  bool IsCreated() const { return created_; }

  // Fills every pixel (the camera's clear).
  void Clear(Color32 color);
  Color32 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color32 c);
  // The pixels of `rect` (clipped to the texture), row by row from its bottom row; empty when
  // the texture is not created.
  std::vector<Color32> ReadPixels(RectInt rect) const;
  const std::vector<Color32>& pixels() const { return pixels_; }
  // For the engine's own drawing: the pixels, created when needed.
  Color32* MutablePixels() {
    Create();
    return pixels_.data();
  }

  // The texture reads and blits go to; none means the screen.
  static RenderTexture* active();
  static void SetActive(RenderTexture* rt);

  // A texture from the pool matching the description (made when none is free); give it back
  // with ReleaseTemporary. Pooled textures not asked for during 15 frames are freed.
  static RenderTexture* GetTemporary(const RenderTextureDescriptor& desc);
  static RenderTexture* GetTemporary(int width, int height, int depthBits = 0,
                                     RenderTextureFormat format = RenderTextureFormat::Default);
  static void ReleaseTemporary(RenderTexture* rt);
  // Frees free pooled textures unused for 15 frames (the render stage calls it each frame).
  static void CollectTemporaries();
  static size_t TemporaryCount();
  // Drops the whole pool (runtime end).
  static void ClearTemporaries();

 private:
  RenderTextureDescriptor desc_;
  bool created_ = false;
  std::vector<Color32> pixels_;
};

}  // namespace Engine
