/*
 * Collects pointer, touch and key input for the other third-person modules, which read the flags
 * and touch records kept here to learn which control owns a press. Initialize has to run first,
 * because it creates the tracker and settles whether the mobile or the desktop path is taken.
 * After that InputUpdate runs once per frame. The joystick and paint-seed modules write back into
 * the shared state: they set usingJoystick and usingFireButton and add their own flagged touches
 * to the tracker.
 */
#include "actors/thirdperson/ThirdPersonInputModule.h"

#include <functional>

#include "core/CorePlatformManager.h"
#include "engine/BundleTypes.h"
#include "engine/Camera.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/MemberTableBuilder.h"
#include "actors/thirdperson/ThirdPersonSettings.h"

// Keys do not walk while the on-screen keyboard is open (the keyboard manager, a layer up).
#include "ui/framework/KeyboardSeam.h"

namespace ThirdPersonController {

namespace {

int32_t FloatHash(float f) { return static_cast<int32_t>(std::hash<float>{}(f)); }

bool Held(const char* key, const char* alt) { return Engine::Input::GetKey(key) || Engine::Input::GetKey(alt); }

}  // namespace

TPCTouch::TPCTouch(const Engine::Input::Touch& first, Engine::Camera* camera, bool joystick, bool fireButton,
                   bool ignore)
    : fireButtonTouch(fireButton), ignoreTouch(ignore), joystickTouch(joystick) {
  Init(first, camera);
}

// Mixes the finger id, the two control flags and the previous position. ignoreTouch is left out,
// so flagging a finger as ignored does not change its hash. The arithmetic is unsigned because it
// is expected to wrap, which would be undefined for signed values.
int32_t TPCTouch::GetHashCode() const {
  const auto u = [](int32_t v) { return static_cast<uint32_t>(v); };
  const uint32_t position = u(FloatHash(previousPosition.x)) ^ (u(FloatHash(previousPosition.y)) << 2) ^
                            (u(FloatHash(previousPosition.z)) >> 2);
  uint32_t hash = u(touch.fingerId);
  hash = (hash * 397u) ^ static_cast<uint32_t>(joystickTouch);
  hash = (hash * 397u) ^ static_cast<uint32_t>(fireButtonTouch);
  hash = (hash * 397u) ^ position;
  return static_cast<int32_t>(hash);
}

Engine::MemberTable ThirdPersonInputModule::MakeMemberTable() {
  return Engine::MemberTableBuilder<ThirdPersonInputModule>("ThirdPersonController.ThirdPersonInputModule").Build();
}
KVRT_BUNDLE_COMPONENT(ThirdPersonInputModule);

ThirdPersonInputModule::ThirdPersonInputModule(const ThirdPersonInputModule& other) : ManagedBehaviour(other) {}

void ThirdPersonInputModule::Initialize(ThirdPersonSettings* settings, Engine::Camera* mainCamera) {
  _isMobile = CorePlatformManager::IsMobilePlatform();
  _settings = settings;
  _mainCamera = mainCamera;
  _touchHandler = std::make_unique<TPCTouchHandler>(mainCamera, false, false, false);
  _touchHandler->OnNewTouch.Add([this](const std::shared_ptr<TPCTouch>& touch) { OnNewTouch(touch); });
}

TPCTouchHandler::List& ThirdPersonInputModule::Touches() {
  static TPCTouchHandler::List none;
  // The fallback list is shared between calls, so it is emptied each time and nothing a caller put
  // in it shows up later.
  none.clear();
  return _touchHandler ? _touchHandler->Touches() : none;
}

void ThirdPersonInputModule::InputUpdate() {
  if (_isMobile && _touchHandler) _touchHandler->UpdateTouches();
  // Presses already claimed by the joystick or fire button are skipped, since those controls are
  // interface elements too. If their press handler runs only after this check, it clears
  // ignoreTouch again.
  if (!_isMobile && Engine::Input::GetMouseButtonDown(0) && !usingJoystick && !usingFireButton) {
    const Engine::Vector3 mouse = Engine::Input::mousePosition();
    if (Engine::EventSystem::IsPointerOverUIObject({mouse.x, mouse.y})) ignoreTouch = true;
  }
  if (ignoreTouch && Engine::Input::GetMouseButtonUp(0)) ignoreTouch = false;
}

void ThirdPersonInputModule::OnNewTouch(const std::shared_ptr<TPCTouch>& touch) {
  if (Engine::EventSystem::IsPointerOverUIObject(touch->touch.position)) touch->ignoreTouch = true;
}

Engine::Vector3 ThirdPersonInputModule::GetKeyboardMovement() {
  if (KeyboardSeam::IsOpen()) return {};
  Engine::Vector3 k;
  if (Held("w", "up")) k.z = 1;
  // Opposite keys cancel: W sets z to 1, S then finds 1 and makes it 0, while S alone gives -1.
  // Diagonals keep length 1.41 here; JoystickUpdate caps them.
  if (Held("s", "down")) k.z = k.z == 1 ? 0 : -1;
  if (Held("d", "right")) k.x = 1;
  if (Held("a", "left")) k.x = k.x == 1 ? 0 : -1;
  return k;
}

float ThirdPersonInputModule::GetCameraZoom() const {
  const float sensitivity = _settings ? _settings->mouseZoomSensitivity : 0;
  return -(Engine::Input::GetAxis("Mouse ScrollWheel") * sensitivity);
}

}  // namespace ThirdPersonController
