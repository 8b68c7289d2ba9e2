#pragma once
// The screen's size in pixels, from the running runtime's device facts. Screen y grows from the
// bottom: (0, 0) is the lower-left corner. Change the size through SetSize (cameras keep their
// matrices until the size's epoch moves).
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class RenderTexture;

enum class ScreenOrientation : int32_t {
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  LandscapeRight = 4,
  AutoRotation = 5,
};
// The device's physical orientation; the first four match the screen's.
enum class DeviceOrientation : int32_t {
  Unknown = 0,
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  LandscapeRight = 4,
  FaceUp = 5,
  FaceDown = 6,
};

// A display mode: size in pixels and refresh rate in hertz.
struct Resolution {
  int width = 0;
  int height = 0;
  int refreshRate = 0;
  bool operator==(const Resolution&) const = default;
  // "1920 x 1080 @ 60Hz".
  std::string ToString() const;
};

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

  // --- Orientation (ScreenOrientation.cpp). Set to AutoRotation, the screen follows the device
  // within the allowed orientations (staying where it is when the device's is not allowed, else
  // taking the first allowed of landscape left, landscape right, portrait, upside down);
  // `orientation` answers the orientation the screen is in, never AutoRotation.
  static ScreenOrientation orientation();
  static ScreenOrientation requestedOrientation();
  static void SetOrientation(ScreenOrientation o);
  static bool autorotateToLandscapeLeft();
  static bool autorotateToLandscapeRight();
  static bool autorotateToPortrait();
  static bool autorotateToPortraitUpsideDown();
  static void SetAutorotateToLandscapeLeft(bool on);
  static void SetAutorotateToLandscapeRight(bool on);
  static void SetAutorotateToPortrait(bool on);
  static void SetAutorotateToPortraitUpsideDown(bool on);
  static DeviceOrientation deviceOrientation();
  // The device turning (tests, the device's sensors).
  static void SetDeviceOrientation(DeviceOrientation o);
  // --- Display modes: the supported ones in the display's order (the screen's size at 60 Hz
  // until set), and the current one.
  static std::vector<Resolution> resolutions();
  static void SetResolutionsForTesting(std::vector<Resolution> list);
  static Resolution currentResolution();

 private:
  static inline std::uint64_t epoch_ = 0;
  static inline bool fullScreen_ = true;
};

}  // namespace Engine
