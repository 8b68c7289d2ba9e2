/*
 * Does the part of touch tracking that needs no record type: turning screen positions into touch
 * space, building a touch from the mouse, and deriving the drag and pinch scale. For the scale,
 * Load parses the global's JSON, ScreenSizeMultiplier measures the screen in inches, and
 * Multiplier interpolates between the configured bounds. Without settings the scale is 1.
 */
#include "actors/thirdperson/TouchHandler.h"

#include <cmath>
#include <string>

#include "core/CorePlatformManager.h"
#include "core/logging/Dbg.h"
#include "data/charts/GlobalChartData.h"
#include "engine/Camera.h"
#include "engine/JsonUtility.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Screen.h"

namespace TouchHandler {

Engine::MemberTable ScreenSizeMultiplierSettings::MakeMemberTable() {
  return Engine::MemberTableBuilder<ScreenSizeMultiplierSettings>("ScreenSizeMultiplierSettings")
      .Field("minScreenSizeInches", &ScreenSizeMultiplierSettings::minScreenSizeInches)
      .Field("maxScreenSizeInches", &ScreenSizeMultiplierSettings::maxScreenSizeInches)
      .Field("minMultiplier", &ScreenSizeMultiplierSettings::minMultiplier)
      .Field("maxMultiplier", &ScreenSizeMultiplierSettings::maxMultiplier)
      .Build();
}

Engine::MemberTable GlobalTouchSettings::MakeMemberTable() {
  return Engine::MemberTableBuilder<GlobalTouchSettings>("GlobalTouchSettings")
      .Field("screenSizeMultiplier", &GlobalTouchSettings::screenSizeMultiplier)
      .Build();
}

// A failed load leaves the tracker's shared settings empty, so the next tracker constructed for
// that record type tries, and logs, again.
std::optional<GlobalTouchSettings> GlobalTouchSettings::Load() {
  const std::string json = GlobalChartData::GetStringWithDefID(kDefID);
  if (json.empty()) {
    Dbg::LogWarning(std::string("Touch settings: global ") + kDefID + " is missing or empty; no screen-size multiplier");
    return std::nullopt;
  }
  std::optional<GlobalTouchSettings> settings = Engine::JsonUtility::FromJson<GlobalTouchSettings>(json);
  if (!settings) Dbg::LogError(std::string("Touch settings: global ") + kDefID + " is not a JSON object");
  return settings;
}

// Linear between the bounds: with sizes 4 to 10 and multipliers 1 to 2, 7 inches gives t = 0.5 and
// a multiplier of 1.5, while 12 inches clamps to 2.
float GlobalTouchSettings::Multiplier(float inches) const {
  const ScreenSizeMultiplierSettings& s = screenSizeMultiplier;
  const float range = s.maxScreenSizeInches - s.minScreenSizeInches;
  if (range == 0) {
    Dbg::LogWarning(std::string("Touch settings: global ") + kDefID +
                    " has equal screen-size bounds; the multiplier is minMultiplier");
    return s.minMultiplier;
  }
  float t = (inches - s.minScreenSizeInches) / range;
  // An infinite size over an infinite range is NaN: treat it as the largest screen.
  if (std::isnan(t)) t = 1;
  t = Engine::Mathf::Clamp01(t);
  return s.minMultiplier + (s.maxMultiplier - s.minMultiplier) * t;
}

Engine::Vector3 ToTouchSpace(const Engine::Camera* camera, Engine::Vector2 screen) {
  if (!camera) return {};
  const Engine::Vector3 viewport = camera->ScreenToViewportPoint(Engine::Vector3(screen));
  // At aspect 2 the screen's centre becomes (1, 0.5), so equal distances on screen measure the
  // same in both directions.
  return {viewport.x * camera->aspect(), viewport.y, 0};
}

// The camera must not be null here; GetTouchRay checks that before calling.
Engine::Ray CameraRay(const Engine::Camera* camera, Engine::Vector3 screen) {
  return camera->ScreenPointToRay(screen);
}

void StoredTouch::Init(const Engine::Input::Touch& t, Engine::Camera* camera) {
  touch = t;
  storedCamera = camera;
  // Starting at the touch's own position makes the first drag zero instead of a jump from the
  // origin.
  previousPosition = ToTouchSpace(camera, t.position);
}

Engine::Vector3 StoredTouch::GetPosition() const { return ToTouchSpace(storedCamera.get(), touch.position); }

namespace detail {

bool IsMobilePlatform() { return CorePlatformManager::IsMobilePlatform(); }

Engine::Input::Touch MouseTouch() {
  Engine::Input::Touch touch;
  // The id the tracker looks up for the mouse. No phase is set, as the tracker takes press and
  // release from the button calls.
  touch.fingerId = -1;
  const Engine::Vector3 mouse = Engine::Input::mousePosition();
  touch.position = {mouse.x, mouse.y};
  return touch;
}

float ScreenSizeMultiplier(const std::optional<GlobalTouchSettings>& settings) {
  if (!settings) return 1;
  const float dpi = Engine::Screen::dpi();
  // For example, 1920 by 1080 pixels at 480 dpi are 4 and 2.25 inches, a mean of 3.125.
  const float inches = (static_cast<float>(Engine::Screen::width()) / dpi +
                        static_cast<float>(Engine::Screen::height()) / dpi) * 0.5f;
  return settings->Multiplier(inches);
}

// Canceled counts like Ended, so a held touch that the system interrupts still raises its release.
bool Ends(const Engine::Input::Touch& touch) {
  return touch.phase == Engine::Input::TouchPhase::Ended || touch.phase == Engine::Input::TouchPhase::Canceled;
}

}  // namespace detail

}  // namespace TouchHandler
