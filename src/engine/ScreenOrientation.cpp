/*
 * Keeps the requested, current and device orientations, the four allowed-side switches and an
 * optional list of display modes. The orientation setters write their field first and then run
 * Follow, which picks the current side while auto-rotation is requested and does nothing
 * otherwise.
 */
#include <optional>

#include "engine/Runtime.h"
#include "engine/RuntimeService.h"
#include "engine/Screen.h"

namespace Engine {

namespace {

struct OrientationState : RuntimeService<OrientationState> {
  ScreenOrientation requested = ScreenOrientation::LandscapeLeft;
  ScreenOrientation current = ScreenOrientation::LandscapeLeft;
  DeviceOrientation device = DeviceOrientation::LandscapeLeft;
  bool landscapeLeft = true, landscapeRight = true, portrait = true, portraitUpsideDown = true;
  // Unset means resolutions() answers the current mode alone; a list that was set but is empty is
  // returned empty.
  std::optional<std::vector<Resolution>> resolutions;
};

bool Allowed(const OrientationState& s, ScreenOrientation o) {
  switch (o) {
    case ScreenOrientation::LandscapeLeft: return s.landscapeLeft;
    case ScreenOrientation::LandscapeRight: return s.landscapeRight;
    case ScreenOrientation::Portrait: return s.portrait;
    case ScreenOrientation::PortraitUpsideDown: return s.portraitUpsideDown;
    // AutoRotation and values outside the enum are never allowed, so Follow cannot settle on them.
    default: return false;
  }
}

// Auto-rotation: follow the device where allowed, else stay, else the first allowed.
void Follow(OrientationState& s) {
  if (s.requested != ScreenOrientation::AutoRotation) return;
  const int d = static_cast<int>(s.device);
  // Values 1 to 4 name the same sides in both enums, which makes the cast valid. The range check
  // matters because FaceUp is 5, which would cast to AutoRotation.
  if (d >= 1 && d <= 4 && Allowed(s, static_cast<ScreenOrientation>(d))) {
    s.current = static_cast<ScreenOrientation>(d);
    return;
  }
  if (Allowed(s, s.current)) return;
  // Reached only when the current side is itself disallowed. With the device at FaceUp and the
  // screen at LandscapeLeft, turning that switch off moves the screen to LandscapeRight if
  // allowed, else Portrait. With all four off, nothing matches and the screen stays put.
  for (ScreenOrientation o : {ScreenOrientation::LandscapeLeft, ScreenOrientation::LandscapeRight,
                              ScreenOrientation::Portrait, ScreenOrientation::PortraitUpsideDown})
    if (Allowed(s, o)) {
      s.current = o;
      return;
    }
}

// The member pointer lets the four public setters share one path. Following after the write makes
// a disallowed side take effect at once.
void SetSwitch(bool OrientationState::*field, bool on) {
  OrientationState& s = OrientationState::Get();
  s.*field = on;
  Follow(s);
}

}  // namespace

std::string Resolution::ToString() const {
  return std::to_string(width) + " x " + std::to_string(height) + " @ " + std::to_string(refreshRate) + "Hz";
}

ScreenOrientation Screen::orientation() { return OrientationState::Get().current; }
ScreenOrientation Screen::requestedOrientation() { return OrientationState::Get().requested; }

void Screen::SetOrientation(ScreenOrientation o) {
  OrientationState& s = OrientationState::Get();
  s.requested = o;
  // AutoRotation is never copied into current, so orientation() keeps answering a real side. A
  // fixed request applies even if that side's switch is off.
  if (o != ScreenOrientation::AutoRotation) s.current = o;
  Follow(s);
}

bool Screen::autorotateToLandscapeLeft() { return OrientationState::Get().landscapeLeft; }
bool Screen::autorotateToLandscapeRight() { return OrientationState::Get().landscapeRight; }
bool Screen::autorotateToPortrait() { return OrientationState::Get().portrait; }
bool Screen::autorotateToPortraitUpsideDown() { return OrientationState::Get().portraitUpsideDown; }
void Screen::SetAutorotateToLandscapeLeft(bool on) { SetSwitch(&OrientationState::landscapeLeft, on); }
void Screen::SetAutorotateToLandscapeRight(bool on) { SetSwitch(&OrientationState::landscapeRight, on); }
void Screen::SetAutorotateToPortrait(bool on) { SetSwitch(&OrientationState::portrait, on); }
void Screen::SetAutorotateToPortraitUpsideDown(bool on) { SetSwitch(&OrientationState::portraitUpsideDown, on); }

DeviceOrientation Screen::deviceOrientation() { return OrientationState::Get().device; }

void Screen::SetDeviceOrientation(DeviceOrientation o) {
  OrientationState& s = OrientationState::Get();
  // Stored under a fixed request too, so a later change to AutoRotation starts from the device's
  // latest position.
  s.device = o;
  Follow(s);
}

std::vector<Resolution> Screen::resolutions() {
  const OrientationState& s = OrientationState::Get();
  if (s.resolutions) return *s.resolutions;
  return {currentResolution()};
}

void Screen::SetResolutionsForTesting(std::vector<Resolution> list) { OrientationState::Get().resolutions = std::move(list); }

Resolution Screen::currentResolution() { return {width(), height(), 60}; }

}  // namespace Engine
