#pragma once
// Switches the screen between landscape and portrait by allowing auto-rotation to one family of
// orientations (or holding one), calls the caller back once the switch is made, and answers
// orientation questions. Without rotation support (CorePlatformUtils::RotationSupported) nothing
// is switched and callbacks still run at once.
#include <functional>

#include "engine/Screen.h"

class OrientationUtils {
 public:
  using Callback = std::function<void()>;

  // At once, switches untouched, when rotation is unsupported or the screen already is in a
  // wanted family; otherwise, on the global routine runner, sets the switches, asks for
  // auto-rotation and calls back one frame later. `preferred` is not used.
  static void EnableAutoRotate(bool landscape, bool portrait, Engine::ScreenOrientation preferred, Callback callback = {});
  // Only the given orientation's switch on, auto-rotation asked (which holds the screen there);
  // calls back at once.
  static void DisableAutoRotate(Engine::ScreenOrientation orientation, Callback callback = {});

  static bool IsLandscape(Engine::ScreenOrientation o);
  static bool IsPortrait(Engine::ScreenOrientation o);
  static bool IsLandscape() { return IsLandscape(Engine::Screen::orientation()); }
  static bool IsPortrait() { return IsPortrait(Engine::Screen::orientation()); }

  // The last device orientation that matched the screen (landscape left until they first agree).
  static Engine::DeviceOrientation lastValidInputOrientation();
  static bool IsValidLandscapeLeft() { return lastValidInputOrientation() == Engine::DeviceOrientation::LandscapeLeft; }
  static bool IsValidLandscapeRight() { return lastValidInputOrientation() == Engine::DeviceOrientation::LandscapeRight; }
  static bool IsValidPortrait() { return lastValidInputOrientation() == Engine::DeviceOrientation::Portrait; }
  static bool IsValidPortraitUpsideDown() {
    return lastValidInputOrientation() == Engine::DeviceOrientation::PortraitUpsideDown;
  }

  static bool IsPortraitOnlyRotationEnabled();
  static bool IsLandscapeOnlyRotationEnabled();
  static bool IsAllRotationDisabled();

  // Forgets the last valid orientation (tests, a fresh run).
  static void ResetStatics();

 private:
  inline static Engine::DeviceOrientation _lastValidInputOrientation = Engine::DeviceOrientation::LandscapeLeft;
};
