#pragma once
// The engine's own triangle rasteriser: clip-space triangles are clipped at the near and far
// planes, mapped to a pixel rectangle (rows from the bottom), filled by the top-left rule (so
// triangles sharing an edge cover each pixel once), interpolated perspective-correctly and
// shaded unlit: texture × tint × vertex colour. The result is blended into the surface with the
// pipeline's blend factor pair on straight (not premultiplied) alpha, and depth-tested (less or
// equal) and written as the pipeline says.
#include <cstddef>
#include <cstdint>

#include "engine/Color.h"
#include "engine/Math.h"
#include "engine/Shader.h"
#include "engine/Texture.h"

namespace Engine::Raster {

struct Surface {
  int width = 0;
  int height = 0;
  Color32* color = nullptr;
  float* depth = nullptr;  // width × height, 1 = far; nullptr: no depth buffer
  // The pixel rectangle drawn into (the camera's viewport), inside the surface.
  int viewX = 0, viewY = 0, viewWidth = 0, viewHeight = 0;
};

struct Sampler {
  const Color32* pixels = nullptr;  // nullptr: white
  int width = 0;
  int height = 0;
  bool bilinear = false;
  TextureWrapMode wrap = TextureWrapMode::Repeat;
  Vector2 scale{1, 1};
  Vector2 offset{0, 0};
};

struct Pipeline {
  Sampler texture;
  Color tint = Color::white();
  BlendMode srcBlend = BlendMode::One;
  BlendMode dstBlend = BlendMode::Zero;
  CullMode cull = CullMode::Back;
  bool depthTest = true;
  bool depthWrite = true;
};

struct Vertex {
  Vector4 clip;
  Vector2 uv;
  Color color = Color::white();
};

// Draws indexed triangles (three indices each; indices outside the vertices are skipped).
void DrawTriangles(Surface& surface, const Pipeline& pipeline, const Vertex* vertices, size_t vertexCount,
                   const int* indices, size_t indexCount);

// The blend of one straight-alpha colour over another.
Color Blend(Color src, Color dst, BlendMode srcFactor, BlendMode dstFactor);

// The texel at normalised (u, v) with the sampler's filter and wrap.
Color Sample(const Sampler& sampler, float u, float v);

}  // namespace Engine::Raster
