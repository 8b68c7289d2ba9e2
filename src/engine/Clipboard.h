#pragma once
// The device's copy buffer for text. Bytes are kept as given (UTF-8 whole, emoji and combining
// marks included).
#include <string>

namespace Engine {

class Clipboard {
 public:
  static void SetText(std::string text);
  static std::string GetText();
};

}  // namespace Engine
