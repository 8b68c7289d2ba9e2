/*
 * Controls rotation by setting the screen's four auto-rotation switches and then asking for
 * auto-rotation. Enabling goes through a routine that reports back a frame later, unless there is
 * nothing to switch; disabling finishes within the call. The queries read the same switches and
 * orientation back from the screen, and one static value remembers the last device orientation
 * that agreed with it.
 */
#include "core/OrientationUtils.h"

#include <memory>
#include <utility>

#include "core/routines/GCR.h"
#include "engine/Routine.h"
#include "core/CorePlatformUtils.h"

using Engine::Screen;
using Engine::ScreenOrientation;

namespace {

void SetSwitches(bool landscapeLeft, bool landscapeRight, bool portrait, bool portraitUpsideDown) {
  Screen::SetAutorotateToLandscapeLeft(landscapeLeft);
  Screen::SetAutorotateToLandscapeRight(landscapeRight);
  Screen::SetAutorotateToPortrait(portrait);
  Screen::SetAutorotateToPortraitUpsideDown(portraitUpsideDown);
}

// The shared pointer keeps the callback alive across the yield. It must not be null itself, though
// the function it holds may be empty.
Engine::Routine EnableAutoRotateRoutine(bool landscape, bool portrait, std::shared_ptr<OrientationUtils::Callback> done) {
  if (CorePlatformUtils::RotationSupported()) {
    // The switches go first, so the allowed set is in place when auto-rotation is asked for.
    SetSwitches(landscape, landscape, portrait, portrait);
    Screen::SetOrientation(ScreenOrientation::AutoRotation);
    co_yield nullptr;
  }
  if (*done) (*done)();
}

}  // namespace

void OrientationUtils::EnableAutoRotate(bool landscape, bool portrait, ScreenOrientation, Callback callback) {
  // One matching family is enough: with both flags true, a portrait screen returns here.
  if (!CorePlatformUtils::RotationSupported() || (landscape && IsLandscape()) || (portrait && IsPortrait())) {
    if (callback) callback();
    return;
  }
  GCR::instance()->StartCoroutine(
      EnableAutoRotateRoutine(landscape, portrait, std::make_shared<Callback>(std::move(callback))));
}

void OrientationUtils::DisableAutoRotate(ScreenOrientation orientation, Callback callback) {
  if (CorePlatformUtils::RotationSupported()) {
    // At most one comparison holds: LandscapeLeft gives true, false, false, false, and
    // AutoRotation turns all four off.
    SetSwitches(orientation == ScreenOrientation::LandscapeLeft, orientation == ScreenOrientation::LandscapeRight,
                orientation == ScreenOrientation::Portrait, orientation == ScreenOrientation::PortraitUpsideDown);
    Screen::SetOrientation(ScreenOrientation::AutoRotation);
  }
  if (callback) callback();
}

bool OrientationUtils::IsLandscape(ScreenOrientation o) {
  return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;
}

bool OrientationUtils::IsPortrait(ScreenOrientation o) {
  return o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
}

Engine::DeviceOrientation OrientationUtils::lastValidInputOrientation() {
  const int screen = static_cast<int>(Screen::orientation());
  const int device = static_cast<int>(Screen::deviceOrientation());
  // The two enums are compared by number, and only 1 to 4 count: a 5 on both sides leaves the
  // stored value alone. It is refreshed only when this method is called.
  if (screen == device && device >= 1 && device <= 4) _lastValidInputOrientation = Screen::deviceOrientation();
  return _lastValidInputOrientation;
}

bool OrientationUtils::IsPortraitOnlyRotationEnabled() {
  // Both portrait switches are needed, so this is false while DisableAutoRotate holds a single
  // orientation.
  return Screen::autorotateToPortrait() && Screen::autorotateToPortraitUpsideDown() &&
         !Screen::autorotateToLandscapeLeft() && !Screen::autorotateToLandscapeRight();
}

bool OrientationUtils::IsLandscapeOnlyRotationEnabled() {
  return Screen::autorotateToLandscapeLeft() && Screen::autorotateToLandscapeRight() &&
         !Screen::autorotateToPortrait() && !Screen::autorotateToPortraitUpsideDown();
}

bool OrientationUtils::IsAllRotationDisabled() {
  return !Screen::autorotateToLandscapeLeft() && !Screen::autorotateToLandscapeRight() &&
         !Screen::autorotateToPortrait() && !Screen::autorotateToPortraitUpsideDown();
}

void OrientationUtils::ResetStatics() { _lastValidInputOrientation = Engine::DeviceOrientation::LandscapeLeft; }
