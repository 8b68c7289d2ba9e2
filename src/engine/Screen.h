#pragma once
// The screen's size in pixels, from the running runtime's device facts. Screen y grows from the
// bottom: (0, 0) is the lower-left corner. Change the size through SetSize (cameras keep their
// matrices until the size's epoch moves).
#include <cstdint>

namespace Engine {

class RenderTexture;

class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  // The rendering resolution (the headless screen takes it as its size) and the full-screen flag.
  static void SetResolution(int width, int height, bool fullScreen);
  static bool fullScreen() { return fullScreen_; }
  // Changes the device facts (tests, resolution changes).
  static void SetSize(int width, int height);
  // Moves with every SetSize and every new runtime.
  static std::uint64_t epoch() { return epoch_; }
  static void Touch() { ++epoch_; }
  // The screen's pixels: what the cameras rendering to the screen drew in the last render stage,
  // readable from the end of that frame until the next render stage. Of the screen's size (made
  // again when the size changes); one per runtime.
  static RenderTexture* renderTarget();

 private:
  static inline std::uint64_t epoch_ = 0;
  static inline bool fullScreen_ = true;
};

}  // namespace Engine
