#pragma once
// Colour conversions: the quoted and decimal texts of the charts ("r,g,b[,a]" in 0..255), the
// six-digit hexadecimal form, HSV to bytes, CIE L*a*b* and the CIE76 distance. Stateless.
#include <string>
#include <string_view>

#include "engine/Color.h"

class ColorUtils {
 public:
  // '"' R,G,B,A '"', each channel clamped to 0..1, times 255, truncated (0.999 gives 254).
  static std::string ColorToCSV(Engine::Color color);
  static Engine::Color FullRGBToColor(Engine::Color color);
  static Engine::Color FullRGBToColor(float r, float g, float b, float a);
  // "r,g,b,a" or "r,g,b" (alpha 1) over 255. Any other count, or a part that is no number, logs
  // "Malformed Color: " + text and answers magenta. Quotes are not stripped.
  static Engine::Color CSVToColor(std::string_view text);
  // RRGGBB in upper case; alpha left out.
  static std::string ColorToHex(Engine::Color32 color);
  // "" is opaque white; otherwise the digit pairs at 0, 2 and 4 (either case) are red, green
  // and blue over 255, alpha 1. A shorter text or other characters raise std::invalid_argument.
  static Engine::Color HexToColor(std::string_view hex);
  // Hue in degrees (wrapped into 0..360), saturation and value 0..1 to bytes 0..255.
  static void HsvToRgb(double h, double S, double V, int& r, int& g, int& b);
  static int Clamp(int value) { return value < 0 ? 0 : (value > 255 ? 255 : value); }
  struct Lab {
    double L = 0, a = 0, b = 0;
  };
  static Lab RGBtoLABColors(Engine::Color color);
  // CIE76: the Euclidean distance of the two L*a*b* values (black to white is 100).
  static double CalculateDeltaE(Engine::Color x, Engine::Color y);
};
