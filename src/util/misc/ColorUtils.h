#pragma once
// Colour helpers. So far the hexadecimal form the charts use.
#include <string_view>

#include "engine/Color.h"

class ColorUtils {
 public:
  // "" is opaque white; otherwise the digit pairs at 0, 2 and 4 (either case) are red, green
  // and blue over 255, alpha 1. A shorter text or other characters raise std::invalid_argument.
  static Engine::Color HexToColor(std::string_view hex);
};
