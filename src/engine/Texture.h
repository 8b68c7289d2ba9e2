#pragma once
// Base of textures: size, filter and wrap settings. Pixels live in the kinds (Texture2D, render
// targets).
#include "engine/Asset.h"

namespace Engine {

enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2, MirrorOnce = 3 };

// Texel index `i` of a row or column of `size` texels, wrapped by `mode`.
int WrapTexel(int i, int size, TextureWrapMode mode);

class Texture : public Asset {
  KVRT_TYPE(Texture, Object, "Engine.Texture")

 public:
  Texture() = default;
  Texture(const Texture&) = default;
  ~Texture() override = default;

  virtual int width() const = 0;
  virtual int height() const = 0;
  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;
  int anisoLevel = 1;
};

}  // namespace Engine
