#pragma once
// The call stack of the calling thread as text, one frame per line ("  at " + the frame's symbol
// or address), innermost first, without this function's own frame. Empty when the platform
// gives no frames.
#include <string>

namespace Engine {

class StackTrace {
 public:
  static std::string Current();
};

}  // namespace Engine
