/*
 * Turns indexed clip-space triangles into blended pixels on the CPU. DrawTriangles checks the
 * indices, clips each triangle to the near and far planes, maps the surviving polygon to pixels
 * and hands it to FillTriangle as a fan. FillTriangle culls, walks the pixel box with three edge
 * functions, tests depth, then shades through Sample and Blend. The divide by w must come after
 * the clipping, and uv and colour travel divided by w until the pixel loop multiplies them back.
 * Nothing is kept between calls except a constant byte table.
 */
#include "engine/Rasterizer.h"

#include <algorithm>
#include <cmath>

namespace Engine::Raster {

namespace {

struct Clipped {
  Vector4 clip;
  Vector2 uv;
  Color color;
};

// Works before the divide by w, where position, uv and colour all vary linearly along an edge, so
// one t serves them all.
Clipped Mix(const Clipped& a, const Clipped& b, float t) {
  auto m = [t](float x, float y) { return x + (y - x) * t; };
  return {{m(a.clip.x, b.clip.x), m(a.clip.y, b.clip.y), m(a.clip.z, b.clip.z), m(a.clip.w, b.clip.w)},
          {m(a.uv.x, b.uv.x), m(a.uv.y, b.uv.y)},
          {m(a.color.r, b.color.r), m(a.color.g, b.color.g), m(a.color.b, b.color.b), m(a.color.a, b.color.a)}};
}

// Keeps the part of the polygon where dist(v) >= 0. At most 9 points come out of a triangle.
int ClipPolygon(const Clipped* in, int n, Clipped* out, float (*dist)(const Vector4&)) {
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const Clipped& a = in[i];
    const Clipped& b = in[(i + 1) % n];
    const float da = dist(a.clip), db = dist(b.clip);
    if (da >= 0) out[m++] = a;
    // The edge crosses the plane. The signs differ, so da - db is not zero: da = 1 and db = -3
    // give t = 0.25, where the distance is 1 - 4 × 0.25 = 0. A vertex exactly on the plane can
    // come out twice; the empty triangle this makes is dropped by the area test in FillTriangle.
    if ((da >= 0) != (db >= 0)) out[m++] = Mix(a, b, da / (da - db));
  }
  return m;
}

float NearDistance(const Vector4& c) { return c.z + c.w; }
float FarDistance(const Vector4& c) { return c.w - c.z; }

// Byte to float exactly as Color32 → Color does (÷ 255), from a table.
struct ByteTable {
  float value[256];
  ByteTable() {
    for (int i = 0; i < 256; ++i) value[i] = static_cast<float>(Color(Color32(static_cast<uint8_t>(i), 0, 0, 0)).r);
  }
};
const ByteTable kBytes;

Color ToColor(Color32 c) { return {kBytes.value[c.r], kBytes.value[c.g], kBytes.value[c.b], kBytes.value[c.a]}; }

// Wrap for the common cases without a division.
inline int WrapFast(int i, int size, TextureWrapMode mode) {
  if (mode == TextureWrapMode::Clamp) return i < 0 ? 0 : (i >= size ? size - 1 : i);
  // For a power of two the mask equals the wrapped remainder, negatives included: -1 & 7 = 7, the
  // last of 8 texels.
  if (mode == TextureWrapMode::Repeat && (size & (size - 1)) == 0) return i & (size - 1);
  if (i >= 0 && i < size) return i;
  return WrapTexel(i, size, mode);
}

Color Factor(BlendMode mode, Color src, Color dst) {
  switch (mode) {
    case BlendMode::Zero: return {0, 0, 0, 0};
    case BlendMode::One: return {1, 1, 1, 1};
    case BlendMode::DstColor: return dst;
    case BlendMode::SrcColor: return src;
    case BlendMode::OneMinusDstColor: return {1 - dst.r, 1 - dst.g, 1 - dst.b, 1 - dst.a};
    case BlendMode::SrcAlpha: return {src.a, src.a, src.a, src.a};
    case BlendMode::OneMinusSrcColor: return {1 - src.r, 1 - src.g, 1 - src.b, 1 - src.a};
    case BlendMode::DstAlpha: return {dst.a, dst.a, dst.a, dst.a};
    case BlendMode::OneMinusDstAlpha: return {1 - dst.a, 1 - dst.a, 1 - dst.a, 1 - dst.a};
    case BlendMode::SrcAlphaSaturate: {
      // The factor is held to the room left in the destination alpha: src.a 0.75 with dst.a 0.5
      // gives 0.5. Alpha itself keeps the factor 1.
      const float f = std::min(src.a, 1 - dst.a);
      return {f, f, f, 1};
    }
    case BlendMode::OneMinusSrcAlpha: return {1 - src.a, 1 - src.a, 1 - src.a, 1 - src.a};
  }
  return {1, 1, 1, 1};
}

struct ScreenVertex {
  float x, y, z;     // pixels, ndc depth
  float invW;        // 1 / w
  Vector2 uvW;       // uv / w
  Color colorW;      // colour / w
  Color color;
};

// Maps -1..1 onto the viewport: with viewX 10 and viewWidth 200, nx = 0 lands on x = 110. Uv and
// colour are divided by w because only then do they vary linearly across the screen. Both clips
// together leave w >= 0 (z + w >= 0 and w - z >= 0 add up to 2w >= 0, up to rounding); a w of 0
// gives non-finite positions, which the area test in FillTriangle rejects.
ScreenVertex ToScreen(const Clipped& c, const Surface& s) {
  const float invW = 1.0f / c.clip.w;
  const float nx = c.clip.x * invW, ny = c.clip.y * invW;
  return {static_cast<float>(s.viewX) + (nx * 0.5f + 0.5f) * static_cast<float>(s.viewWidth),
          static_cast<float>(s.viewY) + (ny * 0.5f + 0.5f) * static_cast<float>(s.viewHeight),
          c.clip.z * invW,
          invW,
          {c.uv.x * invW, c.uv.y * invW},
          c.color * invW,
          c.color};
}

// An edge a→b of a counter-clockwise triangle (y up) owns its pixels when it is a left or top edge.
bool OwnsEdge(const ScreenVertex& a, const ScreenVertex& b) {
  // Neighbouring triangles run along their shared edge in opposite directions, so dy < 0 for one
  // is dy > 0 for the other, and a pixel centre exactly on the edge goes to one of them.
  const float dx = b.x - a.x, dy = b.y - a.y;
  return dy < 0 || (dy == 0 && dx < 0);
}

void FillTriangle(Surface& s, const Pipeline& p, ScreenVertex v0, ScreenVertex v1, ScreenVertex v2) {
  // Twice the signed area: (0,0), (4,0), (0,4) gives 16, counter-clockwise, which Back culling
  // drops.
  float area = (v1.x - v0.x) * (v2.y - v0.y) - (v2.x - v0.x) * (v1.y - v0.y);
  if (area == 0 || !std::isfinite(area)) return;
  // Front faces wind clockwise on screen (negative area with y up).
  if ((p.cull == CullMode::Back && area > 0) || (p.cull == CullMode::Front && area < 0)) return;
  // Culling has used the sign by now, so the winding can be turned. The inside test below needs a
  // positive area, because only then are all three edge functions positive inside.
  if (area < 0) {
    std::swap(v1, v2);
    area = -area;
  }
  const float minX = std::max(std::min({v0.x, v1.x, v2.x}), static_cast<float>(s.viewX));
  const float maxX = std::min(std::max({v0.x, v1.x, v2.x}), static_cast<float>(s.viewX + s.viewWidth));
  const float minY = std::max(std::min({v0.y, v1.y, v2.y}), static_cast<float>(s.viewY));
  const float maxY = std::min(std::max({v0.y, v1.y, v2.y}), static_cast<float>(s.viewY + s.viewHeight));
  if (minX >= maxX || minY >= maxY) return;
  // x1 and y1 are exclusive. The clamp to the viewport is the only bound on the row writes below,
  // so the viewport must lie inside the surface.
  const int x0 = static_cast<int>(std::floor(minX)), x1 = std::min(static_cast<int>(std::ceil(maxX)), s.viewX + s.viewWidth);
  const int y0 = static_cast<int>(std::floor(minY)), y1 = std::min(static_cast<int>(std::ceil(maxY)), s.viewY + s.viewHeight);

  const bool own0 = OwnsEdge(v1, v2), own1 = OwnsEdge(v2, v0), own2 = OwnsEdge(v0, v1);
  // Edge functions and their steps per pixel in x and y.
  auto edge = [](const ScreenVertex& a, const ScreenVertex& b, float px, float py) {
    return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
  };
  const float e0dx = -(v2.y - v1.y), e1dx = -(v0.y - v2.y), e2dx = -(v1.y - v0.y);
  const float invArea = 1.0f / area;
  const bool perspective = v0.invW != v1.invW || v1.invW != v2.invW;
  const float flatInv = 1.0f / v0.invW;  // attributes were divided by one shared w
  const bool textured = p.texture.pixels != nullptr;
  // Equal vertex colours are used as they are: interpolating them would drift by a rounding step.
  const bool flatColor = v0.color == v1.color && v1.color == v2.color;
  const Color flat = v0.color;
  const bool opaqueWrite = p.srcBlend == BlendMode::One && p.dstBlend == BlendMode::Zero;
  const float fx = static_cast<float>(x0) + 0.5f;
  for (int y = y0; y < y1; ++y) {
    const float py = static_cast<float>(y) + 0.5f;
    float w0 = edge(v1, v2, fx, py), w1 = edge(v2, v0, fx, py), w2 = edge(v0, v1, fx, py);
    Color32* row = s.color + static_cast<size_t>(y) * static_cast<size_t>(s.width);
    float* depthRow = s.depth ? s.depth + static_cast<size_t>(y) * static_cast<size_t>(s.width) : nullptr;
    for (int x = x0; x < x1; ++x, w0 += e0dx, w1 += e1dx, w2 += e2dx) {
      if (w0 < 0 || w1 < 0 || w2 < 0) continue;
      if ((w0 == 0 && !own0) || (w1 == 0 && !own1) || (w2 == 0 && !own2)) continue;
      // The three edge values add up to the area, so the weights add up to 1: in the triangle
      // (0,0), (4,0), (0,4) the centre (0.5, 0.5) gives 12, 2 and 2 out of 16, that is 0.75, 0.125
      // and 0.125.
      const float l0 = w0 * invArea, l1 = w1 * invArea, l2 = w2 * invArea;
      // z is already divided by w and so linear on screen; it takes the plain weights, without
      // inv.
      const float z = l0 * v0.z + l1 * v1.z + l2 * v2.z;
      if (depthRow && p.depthTest && z > depthRow[x]) continue;
      const float inv = perspective ? 1.0f / (l0 * v0.invW + l1 * v1.invW + l2 * v2.invW) : flatInv;
      const float c0 = l0 * inv, c1 = l1 * inv, c2 = l2 * inv;
      Color c = flatColor ? flat : v0.colorW * c0 + v1.colorW * c1 + v2.colorW * c2;
      if (textured) {
        const float u = v0.uvW.x * c0 + v1.uvW.x * c1 + v2.uvW.x * c2;
        const float v = v0.uvW.y * c0 + v1.uvW.y * c1 + v2.uvW.y * c2;
        c = c * Sample(p.texture, u, v);
      }
      c = c * p.tint;
      Color32& out = row[x];
      out = opaqueWrite ? Color32(c) : Color32(Blend(c, ToColor(out), p.srcBlend, p.dstBlend));
      // Independent of depthTest: with the test off, a farther value still overwrites a nearer
      // one.
      if (depthRow && p.depthWrite) depthRow[x] = z;
    }
  }
}

}  // namespace

// Alpha goes through the same factors as the colour channels: SrcAlpha with OneMinusSrcAlpha at
// src.a 0.5 over dst.a 1 leaves 0.5 × 0.5 + 1 × 0.5 = 0.75.
Color Blend(Color src, Color dst, BlendMode srcFactor, BlendMode dstFactor) {
  const Color fs = Factor(srcFactor, src, dst), fd = Factor(dstFactor, src, dst);
  return src * fs + dst * fd;
}

Color Sample(const Sampler& s, float u, float v) {
  if (!s.pixels || s.width <= 0 || s.height <= 0) return Color::white();
  u = u * s.scale.x + s.offset.x;
  v = v * s.scale.y + s.offset.y;
  const float fx = u * static_cast<float>(s.width), fy = v * static_cast<float>(s.height);
  auto at = [&](int x, int y) {
    return s.pixels[static_cast<size_t>(WrapFast(y, s.height, s.wrap)) * static_cast<size_t>(s.width) +
                    static_cast<size_t>(WrapFast(x, s.width, s.wrap))];
  };
  if (!s.bilinear) return ToColor(at(static_cast<int>(std::floor(fx)), static_cast<int>(std::floor(fy))));
  // Texel centres sit at half coordinates, hence the shift: width 4 and u = 0.5 give fx = 2 and gx
  // = 1.5, an even mix of texels 1 and 2. Each neighbour wraps on its own, so Repeat blends the
  // last column with the first.
  const float gx = fx - 0.5f, gy = fy - 0.5f;
  const float bx = std::floor(gx), by = std::floor(gy);
  const float tx = gx - bx, ty = gy - by;
  const int ix = static_cast<int>(bx), iy = static_cast<int>(by);
  const Color a = ToColor(at(ix, iy)), b = ToColor(at(ix + 1, iy)), c = ToColor(at(ix, iy + 1)),
              d = ToColor(at(ix + 1, iy + 1));
  return (a * (1 - tx) + b * tx) * (1 - ty) + (c * (1 - tx) + d * tx) * ty;
}

void DrawTriangles(Surface& surface, const Pipeline& pipeline, const Vertex* vertices, size_t vertexCount,
                   const int* indices, size_t indexCount) {
  if (!surface.color || surface.viewWidth <= 0 || surface.viewHeight <= 0) return;
  // One or two indices left over at the end are ignored.
  for (size_t i = 0; i + 2 < indexCount; i += 3) {
    Clipped tri[3];
    bool valid = true;
    for (int k = 0; k < 3; ++k) {
      const int index = indices[i + static_cast<size_t>(k)];
      if (index < 0 || static_cast<size_t>(index) >= vertexCount) {
        valid = false;
        break;
      }
      const Vertex& v = vertices[index];
      tri[k] = {v.clip, v.uv, v.color};
    }
    if (!valid) continue;
    // Near plane first (w may be 0 or negative behind the eye), then the far plane.
    Clipped a[9], b[9];
    int n = ClipPolygon(tri, 3, a, NearDistance);
    n = ClipPolygon(a, n, b, FarDistance);
    if (n < 3) continue;
    ScreenVertex sv[9];
    for (int k = 0; k < n; ++k) sv[k] = ToScreen(b[k], surface);
    // Clipping keeps the polygon convex and in order, so a fan covers it with the winding
    // unchanged: four points give (0,1,2) and (0,2,3).
    for (int k = 1; k + 1 < n; ++k) FillTriangle(surface, pipeline, sv[0], sv[k], sv[k + 1]);
  }
}

}  // namespace Engine::Raster
