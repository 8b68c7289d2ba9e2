/*
 * Sets up the third-person control modules, switches them on and off, and drives them once per
 * frame. MStart waits for the local avatar and the player camera, after which Initialize hands the
 * shared settings, input and camera modules to the others and turns on what the start flags ask
 * for. MUpdate then gathers input first and lets the active modules consume it. The joystick and
 * fire button groups slide in and out through one tween per rect, while hiding under open windows
 * works separately on the canvas group.
 */
#include "actors/thirdperson/ThirdPersonControllerManager.h"

#include <string>

#include "core/logging/Dbg.h"
#include "core/routines/WaitController.h"
#include "engine/BundleTypes.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "ui/framework/WidgetTweens.h"
#include "util/CoreTransformExtensions.h"
#include "world/PlayerCamera.h"
#include "actors/thirdperson/ThirdPersonCameraModule.h"
#include "actors/thirdperson/ThirdPersonInputModule.h"
#include "actors/thirdperson/ThirdPersonJoystickModule.h"
#include "actors/thirdperson/ThirdPersonPaintseedModule.h"
#include "actors/thirdperson/ThirdPersonSettings.h"

// The mode steers the local avatar and hides its controls under open windows (actors and the
// window manager, layers up).
#include "actors/ActorBase.h"
#include "actors/Actor_Mover_World.h"
#include "actors/Avatar_Local.h"
#include "ui/framework/KVRTWindowManager.h"

Engine::MemberTable ThirdPersonControllerManager::MakeMemberTable() {
  using M = ThirdPersonControllerManager;
  return Engine::MemberTableBuilder<M>("ThirdPersonControllerManager")
      .Field("settings", &M::settings)
      .Field("inputModule", &M::inputModule)
      .Field("joystickModule", &M::joystickModule)
      .Field("cameraModule", &M::cameraModule)
      .Field("paintseedModule", &M::paintseedModule)
      .Field("uiTweenTime", &M::uiTweenTime)
      .Field("groupJoystick", &M::groupJoystick)
      .Field("groupFireButton", &M::groupFireButton)
      .Field("canvasGroup", &M::canvasGroup)
      .Field("enableJoystickOnStart", &M::enableJoystickOnStart)
      .Field("joystickEnableDelay", &M::joystickEnableDelay)
      .Field("enableCameraControlOnStart", &M::enableCameraControlOnStart)
      .Field("cameraControlEnableDelay", &M::cameraControlEnableDelay)
      .Field("enablePaintseedLaunchingOnStart", &M::enablePaintseedLaunchingOnStart)
      .Field("equipPaintseedLauncher", &M::equipPaintseedLauncher)
      .Field("maxWindowCountBeforeHidingUI", &M::maxWindowCountBeforeHidingUI)
      .Build();
}
KVRT_BUNDLE_COMPONENT(ThirdPersonControllerManager);

// Copies the configured fields only. The initialised flag, remembered group positions, running
// tweens and window state start fresh, so a copy goes through its own Initialize.
ThirdPersonControllerManager::ThirdPersonControllerManager(const ThirdPersonControllerManager& other)
    : ManagedBehaviour(other), settings(other.settings), inputModule(other.inputModule),
      joystickModule(other.joystickModule), cameraModule(other.cameraModule), paintseedModule(other.paintseedModule),
      uiTweenTime(other.uiTweenTime), groupJoystick(other.groupJoystick), groupFireButton(other.groupFireButton),
      canvasGroup(other.canvasGroup), enableJoystickOnStart(other.enableJoystickOnStart),
      joystickEnableDelay(other.joystickEnableDelay), enableCameraControlOnStart(other.enableCameraControlOnStart),
      cameraControlEnableDelay(other.cameraControlEnableDelay),
      enablePaintseedLaunchingOnStart(other.enablePaintseedLaunchingOnStart),
      equipPaintseedLauncher(other.equipPaintseedLauncher),
      maxWindowCountBeforeHidingUI(other.maxWindowCountBeforeHidingUI) {}

ThirdPersonSettings* ThirdPersonControllerManager::Settings() const { return settings.get(); }

// The avatar and the player camera may not exist yet when this component starts, so the setup is
// left to a coroutine that polls for both.
void ThirdPersonControllerManager::MStart() {
  ManagedBehaviour::MStart();
  StartCoroutine(WaitForAvatarAndCamera(Engine::Ref<ThirdPersonControllerManager>(this)));
}

// The reference is tested again after every yield, because the manager can be destroyed while it
// waits; the loop then ends without initialising anything.
Engine::Routine ThirdPersonControllerManager::WaitForAvatarAndCamera(Engine::Ref<ThirdPersonControllerManager> self) {
  while (self && (!Avatar_Local::instance() || !PlayerCamera::instance())) co_yield nullptr;
  if (self) self->Initialize(Avatar_Local::instance()->Mover(), PlayerCamera::instance());
}

void ThirdPersonControllerManager::Initialize(Actor_Mover_World* mover, PlayerCamera* playerCamera) {
  if (_initialized) return;
  // Only one manager may be active. A second one logs the error and stays uninitialised, so its
  // MUpdate never gets as far as driving modules.
  if (instance_ && instance_.get() != this) {
    Dbg::LogError(kSecondManagerError);
    return;
  }
  instance_ = this;
  Engine::Camera* camera = playerCamera ? playerCamera->CachedCamera() : nullptr;
  // The resting places are kept as viewport fractions and converted back to pixels whenever a
  // slide starts, so they still fit after the screen size changes. They have to be read here,
  // before the enable calls below move the groups.
  if (camera) {
    if (groupJoystick) _joystickGroupPosition = camera->ScreenToViewportPoint(groupJoystick->transform()->position());
    if (groupFireButton)
      _fireButtonGroupPosition = camera->ScreenToViewportPoint(groupFireButton->transform()->position());
  }
  // The settings come before the modules: the camera module, for one, copies its default angles
  // out of them during its own Initialize.
  if (settings) settings->Initialize();
  if (inputModule) inputModule->Initialize(settings.get(), camera);
  if (cameraModule && playerCamera) {
    Engine::Transform* target = playerCamera->targetPlayerTransform.get();
    Engine::Transform* focus =
        target ? CoreTransformExtensions::FindChildByName(target, "TargetPlayerTerrainCentering") : nullptr;
    // Setup goes on without the focus point, but the camera module then places nothing, since
    // PlaceCamera returns when it has no focus.
    if (!focus) Dbg::LogError("Third person camera: the player camera has no TargetPlayerTerrainCentering point");
    cameraModule->Initialize(settings.get(), playerCamera->GetManualCameraTransform(), playerCamera, focus,
                             mover ? mover->transform() : nullptr, inputModule.get());
  }
  // These two receive the camera and input modules, so they are initialised after them.
  if (joystickModule) joystickModule->Initialize(settings.get(), mover, cameraModule.get(), inputModule.get());
  if (paintseedModule) paintseedModule->Initialize(settings.get(), inputModule.get(), cameraModule.get(), mover);

  const Engine::Ref<ThirdPersonControllerManager> self(this);
  // A delay of zero or less switches camera control on at once. Otherwise the callback tests its
  // reference, as the manager may be gone when the wait ends. The joystick below follows the same
  // pattern.
  if (enableCameraControlOnStart) {
    if (cameraControlEnableDelay > 0)
      OV::Waiters::WaitController::DoAfterWait(cameraControlEnableDelay, [self] {
        if (self) self->EnableCameraControl();
      });
    else
      EnableCameraControl();
  }
  if (enablePaintseedLaunchingOnStart) EnablePaintseedLaunching();
  if (equipPaintseedLauncher)
    // The launcher accessory (its worn record, the override list of the avatar's accessories and
    // the attached accessory's launcher component) comes with the accessory work; until then no
    // launcher is bound and shots go without its animation.
    Dbg::Log("Third person: no paint-seed launcher accessory is bound; shots go without its animation");
  if (enableJoystickOnStart) {
    if (joystickEnableDelay > 0)
      OV::Waiters::WaitController::DoAfterWait(joystickEnableDelay, [self] {
        if (self) self->EnableJoystick();
      });
    else
      EnableJoystick();
  }
  // Raised only after all modules are set up, since MUpdate uses it to decide whether they may
  // run.
  _initialized = true;
  DBG_LOG("#ThirdPerson# Controls set up on " + (mover ? mover->gameObject()->name() : std::string("no avatar")));
}

void ThirdPersonControllerManager::EnableCameraControl() {
  if (cameraModule) cameraModule->EnableCamera();
}

void ThirdPersonControllerManager::DisableCameraControl() {
  if (cameraModule) cameraModule->DisableCamera();
}

void ThirdPersonControllerManager::EnablePaintseedLaunching() {
  if (paintseedModule) paintseedModule->EnableFireButton();
  // The fire button group and the joystick group use opposite signs for the offset, so they enter
  // and leave towards opposite sides.
  TweenInUI(groupFireButton.get(), _fireButtonGroupPosition, kGroupSlide);
}

void ThirdPersonControllerManager::DisablePaintseedLaunching() {
  if (paintseedModule) paintseedModule->DisableFireButton();
  TweenOutUI(groupFireButton.get(), _fireButtonGroupPosition, kGroupSlide);
}

void ThirdPersonControllerManager::EnableJoystick() {
  if (joystickModule) joystickModule->EnableJoystick();
  TweenInUI(groupJoystick.get(), _joystickGroupPosition, -kGroupSlide);
}

void ThirdPersonControllerManager::EnableJoystick(float playerSpeed) {
  // A speed of 0 means keep the move speed already in the settings; any other value is written
  // there before the joystick starts.
  if (playerSpeed != 0 && settings) settings->SetPlayerMoveSpeed(playerSpeed);
  EnableJoystick();
}

void ThirdPersonControllerManager::DisableJoystick() {
  if (joystickModule) joystickModule->DisableJoystick();
  TweenOutUI(groupJoystick.get(), _joystickGroupPosition, -kGroupSlide);
}

void ThirdPersonControllerManager::EnableEverything() {
  EnableCameraControl();
  EnablePaintseedLaunching();
  EnableJoystick();
}

void ThirdPersonControllerManager::DisableEverything() {
  DisableCameraControl();
  DisablePaintseedLaunching();
  DisableJoystick();
}

void ThirdPersonControllerManager::SetCameraLookDirection(Engine::Vector3 direction) {
  if (cameraModule) cameraModule->SetLookDirection(direction);
}

// Uses the camera module's camera; without one the viewport value comes back unconverted.
Engine::Vector3 ThirdPersonControllerManager::ScreenPointOfViewport(Engine::Vector3 viewport) const {
  Engine::Camera* camera = cameraModule ? cameraModule->MainCamera() : nullptr;
  return camera ? camera->ViewportToScreenPoint(viewport) : viewport;
}

// Shows the group and slides it from the offset position to its resting place. The offset is in
// viewport units: with a resting x of 0.1 and an offset of -0.5 the slide starts at -0.4, outside
// the left edge.
void ThirdPersonControllerManager::TweenInUI(Engine::RectTransform* rect, Engine::Vector3 viewportPosition,
                                             float offset) {
  if (!rect) return;
  // Two tweens must not move the same rect, and a slide-out still under way would otherwise end by
  // hiding the group that is being shown.
  if (auto running = _tweens.find(rect); running != _tweens.end()) {
    if (running->second) running->second->Kill();
    _tweens.erase(running);
  }
  rect->gameObject()->SetActive(true);
  rect->transform()->SetPosition(
      ScreenPointOfViewport({viewportPosition.x + offset, viewportPosition.y, viewportPosition.z}));
  _tweens[rect] = WidgetTweens::Move(rect->transform(), ScreenPointOfViewport(viewportPosition), uiTweenTime,
                                     Engine::Ease::Unset);
}

// Slides the group away from wherever it is now, so an interrupted slide-in turns back without a
// jump. The object is deactivated only when the slide has finished.
void ThirdPersonControllerManager::TweenOutUI(Engine::RectTransform* rect, Engine::Vector3 viewportPosition,
                                              float offset) {
  if (!rect) return;
  if (auto running = _tweens.find(rect); running != _tweens.end()) {
    if (running->second) running->second->Kill();
    _tweens.erase(running);
  }
  const Engine::Ref<Engine::GameObject> object = rect->gameObject();
  Engine::TweenPtr tween = WidgetTweens::Move(
      rect->transform(), ScreenPointOfViewport({viewportPosition.x + offset, viewportPosition.y, viewportPosition.z}),
      uiTweenTime, Engine::Ease::Unset);
  // Without a tween no completion callback will come, so the group is hidden immediately.
  if (!tween) {
    object->SetActive(false);
    return;
  }
  tween->callbacks().onComplete = [object] {
    if (object) object->SetActive(false);
  };
  // The entry stays in the map after the slide ends; the next slide of this rect removes it.
  _tweens[rect] = tween;
}

// Hides the controls while a popup is open or too many windows are. With a maximum of 1, a second
// window hides them and closing it brings them back. _hideByWindow remembers the state, so the
// canvas group is written only on a change. The objects stay active, so slides and module states
// carry on underneath.
void ThirdPersonControllerManager::UpdateWindowHiding() {
  KVRTWindowManager* windows = KVRTWindowManager::instance();
  if (!windows || !canvasGroup) return;
  const int32_t popups = windows->CurrentOpenPopupCount();
  const int32_t open = windows->OpenWindowCount();
  if (!_hideByWindow && (popups > 0 || open > maxWindowCountBeforeHidingUI)) {
    _hideByWindow = true;
    canvasGroup->alpha = 0;
    canvasGroup->interactable = false;
  } else if (_hideByWindow && popups == 0 && open <= maxWindowCountBeforeHidingUI) {
    _hideByWindow = false;
    canvasGroup->alpha = 1;
    canvasGroup->interactable = true;
  }
}

void ThirdPersonControllerManager::MUpdate() {
  ManagedBehaviour::MUpdate();
  // Runs before the initialised test, so the controls already react to windows while the manager
  // waits for the avatar.
  UpdateWindowHiding();
  if (!_initialized) return;
  // These values only decide whether the frame needs any work. The joystick and paint-seed modules
  // are asked again below through their own flags, because an enabled component may still have its
  // control switched off.
  const bool cameraOn = cameraModule && cameraModule->CameraEnabled();
  const bool joystickOn = joystickModule && joystickModule->enabled();
  const bool paintseedsOn = paintseedModule && paintseedModule->enabled();
  if (!cameraOn && !joystickOn && !paintseedsOn) return;
  // Input is gathered before the modules that read it. Pausing skips this step and the camera's
  // input, while the joystick and paint-seed updates still run.
  if (!_pauseInput && inputModule) inputModule->InputUpdate();
  if (joystickModule && joystickModule->JoystickEnabled()) joystickModule->JoystickUpdate();
  if (paintseedModule && paintseedModule->PaintseedsEnabled()) paintseedModule->PaintseedUpdate();
  if (cameraOn && !_pauseInput) cameraModule->CameraUpdate();
}

void ThirdPersonControllerManager::MOnDestroy() {
  ManagedBehaviour::MOnDestroy();
  // A rejected second manager must not clear the reference to the active one when it is destroyed.
  if (instance_.get() == this) instance_ = nullptr;
}
