/*
 * Converts colours between linear and gamma space, from HSV, and between float and byte channels.
 * Both transfer directions leave alpha as it is. Building a Color32 sends each channel through
 * ToByte, so the rounding rule sits in one place, while the way back is a plain division by 255.
 */
#include "engine/Color.h"

namespace Engine {

Color Color::linear() const {
  return {Mathf::GammaToLinearSpace(r), Mathf::GammaToLinearSpace(g), Mathf::GammaToLinearSpace(b), a};
}

Color Color::gamma() const {
  return {Mathf::LinearToGammaSpace(r), Mathf::LinearToGammaSpace(g), Mathf::LinearToGammaSpace(b), a};
}

Color Color::HSVToRGB(float h, float s, float v) {
  // Hue becomes a position on six sectors: h 0.5 with s and v 1 gives sector 3, f 0, p 0 and q 1,
  // so case 3 returns (0, 1, 1), cyan.
  h = Mathf::Repeat(h, 1.0f) * 6.0f;
  const float sector = std::floor(h);
  const float f = h - sector;
  const float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
  switch (static_cast<int>(sector) % 6) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
  }
}

std::uint8_t Color32::ToByte(float channel) {
  // NaN clamps to 0 (comparisons with NaN fail, so test the good range).
  const float c = channel >= 0.0f ? (channel <= 1.0f ? channel : 1.0f) : 0.0f;
  const float scaled = c * 255.0f;  // single precision on purpose
  return static_cast<std::uint8_t>(std::nearbyint(scaled));
}

Color32::Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color32::operator Color() const {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
          static_cast<float>(a) / 255.0f};
}

Color32 Color32::Lerp(Color32 x, Color32 y, float t) {
  t = Mathf::Clamp01(t);
  auto mix = [t](std::uint8_t p, std::uint8_t q) {
    // q - p is computed as int, so it may be negative. The cast drops the fraction instead of
    // rounding as ToByte does: 0 to 255 at t 0.5 gives 127.
    return static_cast<std::uint8_t>(static_cast<float>(p) + static_cast<float>(q - p) * t);
  };
  return {mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b), mix(x.a, y.a)};
}

}  // namespace Engine
