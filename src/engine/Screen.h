#pragma once
// The screen's size in pixels, from the running runtime's device facts. Screen y grows from the
// bottom: (0, 0) is the lower-left corner.
namespace Engine {

class Screen {
 public:
  static int width();
  static int height();
  // Changes the device facts (tests, resolution changes).
  static void SetSize(int width, int height);
};

}  // namespace Engine
