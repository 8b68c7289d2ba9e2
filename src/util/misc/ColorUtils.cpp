/*
 * Converts colours between channel floats, comma-separated bytes, hex digits, HSV and Lab, and
 * measures how far two colours lie apart. The functions keep no state. Bad input is met
 * differently: CSVToColor logs an error and returns magenta, while HexToColor throws.
 * CalculateDeltaE builds on RGBtoLABColors, which first linearises each channel.
 */
#include "util/misc/ColorUtils.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "core/logging/Dbg.h"
#include "util/InvariantNumber.h"

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads two digits from `at`; the caller must make sure that both exist. "80" gives 128 / 255,
// about 0.502.
float HexByte(std::string_view hex, size_t at) {
  const int hi = HexDigit(hex[at]);
  const int lo = HexDigit(hex[at + 1]);
  if (hi < 0 || lo < 0) throw std::invalid_argument("Invalid hex colour: " + std::string(hex));
  return static_cast<float>(hi * 16 + lo) / 255.0f;
}

// Truncates rather than rounds: 0.5 becomes 127.
int ChannelByte(float channel) {
  const float clamped = channel < 0.0f ? 0.0f : (channel > 1.0f ? 1.0f : channel);
  return static_cast<int>(clamped * 255.0f);
}

// Empty parts are kept, so "1,,2" gives three parts and an empty text gives one. The views point
// into `text`, which must outlive them.
std::vector<std::string_view> SplitCommas(std::string_view text) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t comma; (comma = text.find(',', start)) != std::string_view::npos; start = comma + 1)
    parts.push_back(text.substr(start, comma - start));
  parts.push_back(text.substr(start));
  return parts;
}

// Writes one entry per part without checking the count, so the caller must pass at most four. On
// failure the entries before the bad part are already written.
bool ReadChannels(const std::vector<std::string_view>& parts, float (&out)[4]) {
  for (size_t i = 0; i < parts.size(); ++i) {
    float value = 0;
    if (!Invariant::TryParseSingle(parts[i], value)) return false;
    out[i] = value / 255.0f;
  }
  return true;
}

// Undoes the sRGB gamma curve, with its straight piece near black, and scales the result to
// 0..100: a channel of 1 gives 100.
double Linearised(float channel) {
  const double c = channel;
  const double linear = c > 0.04045 ? std::pow((c + 0.055) / 1.055, 2.4) : c / 12.92;
  return linear * 100.0;
}

// The cube root used for Lab, replaced near zero by a straight line whose constant is 16 / 116.
double LabCurve(double t, double exponent) {
  return t > 0.008856 ? std::pow(t, exponent) : 7.787 * t + 0.13793103448275862;
}

}  // namespace

std::string ColorUtils::ColorToCSV(Engine::Color color) {
  return "\"" + std::to_string(ChannelByte(color.r)) + "," + std::to_string(ChannelByte(color.g)) + "," +
         std::to_string(ChannelByte(color.b)) + "," + std::to_string(ChannelByte(color.a)) + "\"";
}

Engine::Color ColorUtils::FullRGBToColor(Engine::Color color) {
  return FullRGBToColor(color.r, color.g, color.b, color.a);
}

Engine::Color ColorUtils::FullRGBToColor(float r, float g, float b, float a) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

Engine::Color ColorUtils::CSVToColor(std::string_view text) {
  const std::vector<std::string_view> parts = SplitCommas(text);
  // Alpha starts at 1 and keeps it when only three parts are given: "255,0,0" is opaque red.
  float channels[4] = {0, 0, 0, 1};
  // The count is tested first because ReadChannels relies on it to stay inside the array.
  if ((parts.size() == 3 || parts.size() == 4) && ReadChannels(parts, channels))
    return {channels[0], channels[1], channels[2], channels[3]};
  Dbg::LogError("Malformed Color: " + std::string(text));
  return Engine::Color::magenta();
}

std::string ColorUtils::ColorToHex(Engine::Color32 color) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  // Alpha is left out, so the text always has six digits.
  for (const std::uint8_t byte : {color.r, color.g, color.b}) {
    out += kDigits[byte >> 4];
    out += kDigits[byte & 15];
  }
  return out;
}

Engine::Color ColorUtils::HexToColor(std::string_view hex) {
  if (hex.empty()) return Engine::Color::white();
  if (hex.size() < 6) throw std::invalid_argument("Invalid hex colour: " + std::string(hex));
  // Characters after the sixth are ignored, alpha digits included, and the colour is opaque.
  return {HexByte(hex, 0), HexByte(hex, 2), HexByte(hex, 4), 1.0f};
}

void ColorUtils::HsvToRgb(double h, double S, double V, int& r, int& g, int& b) {
  if (!std::isfinite(h)) h = 0;  // the wrap below would never end
  while (h < 0) h += 360;
  while (h >= 360) h -= 360;
  // Starting from V in all three channels gives the grey that remains when S is 0 or less.
  double R = V, G = V, B = V;
  if (V <= 0) {
    R = G = B = 0;
  } else if (S > 0) {
    // The hue circle falls into six sectors of 60 degrees. For h = 90 with S and V at 1, the
    // sector is 1 and f is 0.5, so red is 0.5, green 1 and blue 0, which ends as 127, 255, 0.
    const double hf = h / 60.0;
    const int i = static_cast<int>(std::floor(hf));
    const double f = hf - i;
    const double pv = V * (1 - S), qv = V * (1 - S * f), tv = V * (1 - S * (1 - f));
    switch (i) {
      case 0: case 6: R = V; G = tv; B = pv; break;
      case 1: R = qv; G = V; B = pv; break;
      case 2: R = pv; G = V; B = tv; break;
      case 3: R = pv; G = qv; B = V; break;
      case 4: R = tv; G = pv; B = V; break;
      case 5: case -1: R = V; G = pv; B = qv; break;
      default: break;
    }
  }
  r = Clamp(static_cast<int>(R * 255.0));
  g = Clamp(static_cast<int>(G * 255.0));
  b = Clamp(static_cast<int>(B * 255.0));
}

ColorUtils::Lab ColorUtils::RGBtoLABColors(Engine::Color color) {
  const double R = Linearised(color.r), G = Linearised(color.g), B = Linearised(color.b);
  // Linear RGB to XYZ, each divided by its value for the reference white, so white comes out near
  // 1 on all three axes. Alpha plays no part.
  const double x = (0.4124 * R + 0.3576 * G + 0.1805 * B) / 95.0469970703125;
  const double y = (0.2126 * R + 0.7152 * G + 0.0722 * B) / 100.0;
  const double z = (0.0193 * R + 0.1192 * G + 0.9505 * B) / 108.88300323486328;
  const double fx = LabCurve(x, 0.3333333333), fy = LabCurve(y, 0.3333333432674408), fz = LabCurve(z, 0.3333333333);
  // For white the three curve values are about 1, giving L near 100 and a and b near 0.
  return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

// The straight-line distance in Lab: 0 for equal colours, about 100 between black and white.
double ColorUtils::CalculateDeltaE(Engine::Color x, Engine::Color y) {
  const Lab p = RGBtoLABColors(x), q = RGBtoLABColors(y);
  return std::sqrt((p.L - q.L) * (p.L - q.L) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}
