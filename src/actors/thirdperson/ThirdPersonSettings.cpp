/*
 * Serves four player preferences from two places: the fields of the registered manager's settings
 * once these are initialized, and the local saves before that or without a manager. A getter tries
 * the fields first, then the save, where a missing key falls back to a default. A setter writes
 * the save and then the field, so both agree afterwards. Initialize fills the fields through the
 * same getters and therefore relies on the Initialized flag staying false until it has finished.
 */
#include "actors/thirdperson/ThirdPersonSettings.h"

#include "core/CoreLocalSaveManager.h"
#include "core/CorePlatformManager.h"
#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "actors/thirdperson/ThirdPersonControllerManager.h"

namespace {

// The settings of the registered manager once they hold the preferences, else none.
ThirdPersonSettings* Cached() {
  ThirdPersonControllerManager* manager = ThirdPersonControllerManager::instance();
  ThirdPersonSettings* settings = manager ? manager->Settings() : nullptr;
  // Before Initialize the fields still hold scene values or constructor defaults, such as
  // isInverted 0, which must not pass for a preference.
  return settings && settings->Initialized ? settings : nullptr;
}

// Unlike Cached, gives the settings even before Initialize: the setters and the sensitivity
// defaults need the object, not loaded preferences.
ThirdPersonSettings* Registered() {
  ThirdPersonControllerManager* manager = ThirdPersonControllerManager::instance();
  return manager ? manager->Settings() : nullptr;
}

CoreLocalSaveManager& Saves() { return CoreLocalSaveManager::instance(); }

bool ReadBool(const char* key, bool fallback) {
  if (Saves().HasKey(key, true)) return Saves().GetBool(key, true);
  // Storing the default on first use means later reads find the key, so a default changed in code
  // no longer reaches this player.
  Saves().SetBool(key, fallback, true, true);
  return fallback;
}

// The default of a sensitivity: the registered manager's settings (mobile values on a mobile
// platform); 1 without a manager, not stored.
float ReadSensitivity(const char* key, float ThirdPersonSettings::*mobile, float ThirdPersonSettings::*desktop) {
  if (Saves().HasKey(key, true)) return Saves().GetFloat(key, true);
  ThirdPersonSettings* settings = Registered();
  // Left unstored so that a later read, with a manager registered, still finds the key absent and
  // saves that manager's default.
  if (!settings) return 1;
  // With mobile 0.3 and desktop 2, say, a mobile platform stores and returns 0.3, others 2. The
  // desktop member is the live sensitivity field itself, so it is the scene value only until
  // something overwrites it.
  const float fallback = CorePlatformManager::IsMobilePlatform() ? settings->*mobile : settings->*desktop;
  Saves().SetFloat(key, fallback, true, true);
  return fallback;
}

}  // namespace

// Initialized, _enabledInPackRuns and _moveSpeedModifier are left out. isInverted and the two
// camera sensitivities are listed, but Initialize replaces whatever they held.
Engine::MemberTable ThirdPersonSettings::MakeMemberTable() {
  using S = ThirdPersonSettings;
  return Engine::MemberTableBuilder<S>("ThirdPersonSettings")
      .Field("playerMoveSpeed", &S::playerMoveSpeed)
      .Field("maxJoystickDistance", &S::maxJoystickDistance)
      .Field("initialAngle", &S::initialAngle)
      .Field("initialSpeed", &S::initialSpeed)
      .Field("maxAngle", &S::maxAngle)
      .Field("maxSpeed", &S::maxSpeed)
      .Field("minSpeedToLaunch", &S::minSpeedToLaunch)
      .Field("aimLineTimeStep", &S::aimLineTimeStep)
      .Field("maxFireButtonDistance", &S::maxFireButtonDistance)
      .Field("maxAimLineIterations", &S::maxAimLineIterations)
      .Field("fireCooldownTime", &S::fireCooldownTime)
      .Field("distanceFromTarget", &S::distanceFromTarget)
      .Field("cameraDistanceSmoothTime", &S::cameraDistanceSmoothTime)
      .Field("cameraDistanceMaxSpeed", &S::cameraDistanceMaxSpeed)
      .Field("castRadius", &S::castRadius)
      .Field("defaultVerticalAngle", &S::defaultVerticalAngle)
      .Field("defaultHorizontalAngle", &S::defaultHorizontalAngle)
      .Field("horizontalCameraSensitivity", &S::horizontalCameraSensitivity)
      .Field("verticalCameraSensitivity", &S::verticalCameraSensitivity)
      .Field("mobileHorizontalSensitivity", &S::mobileHorizontalSensitivity)
      .Field("mobileVerticalSensitivity", &S::mobileVerticalSensitivity)
      .Field("mouseZoomSensitivity", &S::mouseZoomSensitivity)
      .Field("touchZoomSensitivity", &S::touchZoomSensitivity)
      .Field("verticalRange", &S::verticalRange)
      .Field("cameraZoomRange", &S::cameraZoomRange)
      .Field("cameraCollisionLayers", &S::cameraCollisionLayers)
      .Field("isInverted", &S::isInverted)
      .Field("enableSmoothFollowCamera", &S::enableSmoothFollowCamera)
      .Field("horizontalDampTime", &S::horizontalDampTime)
      .Field("verticalDampTime", &S::verticalDampTime)
      .Field("horizontalMaxVelocity", &S::horizontalMaxVelocity)
      .Field("verticalMaxVelocity", &S::verticalMaxVelocity)
      .Field("minAngleForExtraTurnSpeed", &S::minAngleForExtraTurnSpeed)
      .Field("maxAngleForExtraTurnSpeed", &S::maxAngleForExtraTurnSpeed)
      .Field("extraTurnSpeed", &S::extraTurnSpeed)
      .Build();
}
KVRT_BUNDLE_COMPONENT(ThirdPersonSettings);

// Needs the manager registered first if the scene sensitivities are to serve as defaults: with no
// manager and no saved value both become 1. Run again on the registered settings, it copies the
// fields onto themselves, because the getters then answer from them.
void ThirdPersonSettings::Initialize() {
  _enabledInPackRuns = EnabledInPackRuns();
  isInverted = InvertYAxis() ? 1 : -1;
  horizontalCameraSensitivity = HorizontalSensitivity();
  verticalCameraSensitivity = VerticalSensitivity();
  // Set last: on registered settings with the flag already true, the getters above would return
  // the unfilled fields instead of the saved values.
  Initialized = true;
}

bool ThirdPersonSettings::EnabledInPackRuns() {
  if (ThirdPersonSettings* cached = Cached()) return cached->_enabledInPackRuns;
  return ReadBool(kPackRunEnabledKey, true);
}

void ThirdPersonSettings::SetEnabledInPackRuns(bool on) {
  Saves().SetBool(kPackRunEnabledKey, on, true, true);
  // Written even before Initialize, which then finds the key in the save and reads the same value
  // back.
  if (ThirdPersonSettings* settings = Registered()) settings->_enabledInPackRuns = on;
}

bool ThirdPersonSettings::InvertYAxis() {
  if (ThirdPersonSettings* cached = Cached()) return cached->isInverted == 1;
  return ReadBool(kInvertYAxisKey, false);
}

void ThirdPersonSettings::SetInvertYAxis(bool on) {
  Saves().SetBool(kInvertYAxisKey, on, true, true);
  if (ThirdPersonSettings* settings = Registered()) settings->isInverted = on ? 1 : -1;
}

float ThirdPersonSettings::HorizontalSensitivity() {
  if (ThirdPersonSettings* cached = Cached()) return cached->horizontalCameraSensitivity;
  return ReadSensitivity(kHorizontalSensitivityKey, &ThirdPersonSettings::mobileHorizontalSensitivity,
                         &ThirdPersonSettings::horizontalCameraSensitivity);
}

void ThirdPersonSettings::SetHorizontalSensitivity(float value) {
  Saves().SetFloat(kHorizontalSensitivityKey, value, true, true);
  if (ThirdPersonSettings* settings = Registered()) settings->horizontalCameraSensitivity = value;
}

float ThirdPersonSettings::VerticalSensitivity() {
  if (ThirdPersonSettings* cached = Cached()) return cached->verticalCameraSensitivity;
  return ReadSensitivity(kVerticalSensitivityKey, &ThirdPersonSettings::mobileVerticalSensitivity,
                         &ThirdPersonSettings::verticalCameraSensitivity);
}

void ThirdPersonSettings::SetVerticalSensitivity(float value) {
  Saves().SetFloat(kVerticalSensitivityKey, value, true, true);
  if (ThirdPersonSettings* settings = Registered()) settings->verticalCameraSensitivity = value;
}
