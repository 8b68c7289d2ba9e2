/*
 * Implements the camera components, most of them built on the engine's static render hooks or on a
 * single shared instance. The hooks fire for every camera, so each handler first checks that the
 * rendered camera is its own. The classic look is decided by static switches that the style, the
 * background and the 3-d camera all read; a change to the orthographic switch travels through a
 * shared dirty flag that the style's Update clears. Components that change a setting for one
 * render save it before and put it back after.
 */
#include "world/camera/CameraStyles.h"

// The face camera renders the local avatar.
#include "actors/Avatar_Local.h"
#include "core/messaging/CoreEventID.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/GCR.h"
#include "data/charts/CalendarChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/defs/CalendarDef.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/Light.h"
#include "engine/RenderTexture.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
// The photo camera hands its render to the open photo window.
#include "ui/framework/FeatureWindows.h"
#include "world/PlayerCamera.h"
#include "world/camera/CommandBufferBlur.h"

namespace {

constexpr const char* kClassicCalendar = "93165";
constexpr const char* kClassicGlobalKillSwitch = "93169";
// Far from the origin on all three axes, so that room geometry stays out of the portrait.
const Engine::Vector3 kFaceCamAvatarPlace{-10000, -10000, -10000};

}  // namespace

// --- ClassicCameraStyle ---

bool ClassicCameraStyle::AprilFoolsCalendarActive() {
  const auto calendar = CalendarChartData::GetDefWithDefID(kClassicCalendar, false);
  return calendar && calendar->IsAvailable();
}

// Static code has no camera to change, so it only marks the effect dirty; the style's next Update
// applies it.
void ClassicCameraStyle::ToggleOrthoEffect() {
  orthoKillSwitch = !orthoKillSwitch;
  effectDirty_ = true;
}

// Each switch is flipped on its own, so switches that differ beforehand still differ afterwards.
// Only the orthographic one needs the dirty flag, because the other two are consulted whenever
// their effect is asked for.
void ClassicCameraStyle::ToggleAll() {
  ToggleOrthoEffect();
  pixelKillSwitch = !pixelKillSwitch;
  animationKillSwitch = !animationKillSwitch;
}

void ClassicCameraStyle::ResetStatics() {
  pixelKillSwitch = animationKillSwitch = orthoKillSwitch = GlobalKillSwitch = false;
  effectDirty_ = false;
}

// Checks the switches itself, so callers may call it at any time; with the look off it leaves the
// projection as it was.
void ClassicCameraStyle::EnableEffect() {
  if (camera && DoOrthoEffect()) camera->orthographic = true;
}

void ClassicCameraStyle::DisableEffect() {
  if (camera) camera->orthographic = false;
}

void ClassicCameraStyle::Start() {
  camera = gameObject()->GetComponent<Engine::Camera>();
  // Must be read before EnableEffect, whose decision depends on this switch.
  GlobalKillSwitch = GlobalChartData::GetBoolWithDefID(kClassicGlobalKillSwitch, false);
  EnableEffect();
  if (camera) originalRect = scaledRect = camera->rect;
  Engine::Camera::onPreRender().Add(this, &ClassicCameraStyle::OnPreRender);
  Engine::Camera::onPostRender().Add(this, &ClassicCameraStyle::OnPostRender);
  hooked_ = true;
}

void ClassicCameraStyle::Update() {
  if (!effectDirty_) return;
  effectDirty_ = false;
  if (orthoKillSwitch)
    DisableEffect();
  else
    EnableEffect();
}

// With the default scale of 0.75, a full rectangle of 1 by 1 becomes 0.75 by 0.75 with its corner
// unmoved; on a 1920x1080 target that is 1440x810 pixels.
void ClassicCameraStyle::OnPreRender(Engine::Camera& rendered) {
  if (&rendered != camera || !DoPixelEffect()) return;
  if (CameraBackground* background = CameraBackground::instance()) background->gameObject()->SetActive(false);
  // Read anew for each render, so a rectangle set by other code between frames is the one
  // restored.
  originalRect = camera->rect;
  scaledRect = {originalRect.x, originalRect.y, originalRect.width * renderScale, originalRect.height * renderScale};
  camera->rect = scaledRect;
}

void ClassicCameraStyle::OnPostRender(Engine::Camera& rendered) {
  if (&rendered != camera || !DoPixelEffect()) return;
  camera->rect = originalRect;
  if (Engine::RenderTexture* target = camera->targetTexture()) target->filterMode = filterMode;
}

void ClassicCameraStyle::OnDestroy() {
  // The object can be destroyed before Start has run, in which case there are no hooks to remove.
  if (hooked_) {
    Engine::Camera::onPreRender().Remove(this, &ClassicCameraStyle::OnPreRender);
    Engine::Camera::onPostRender().Remove(this, &ClassicCameraStyle::OnPostRender);
  }
  if (camera) camera->rect = originalRect;
  SceneBehaviour::OnDestroy();
}

// --- CameraBackground ---

void CameraBackground::Awake() {
  // The duplicate leaves before claiming the instance, and its OnDestroy compares pointers, so its
  // end does not clear the surviving background.
  if (instance_ && instance_.get() != this) {
    Engine::Object::Destroy(gameObject());
    return;
  }
  instance_ = this;
  Engine::SceneManager::DontDestroyOnLoad(gameObject());
  const Engine::Scene* scene = Engine::SceneManager::GetActiveScene();
  const std::string sceneName = scene ? scene->name() : std::string();
  // Two scenes keep their background even under the pixel look at this point.
  if (ClassicCameraStyle::DoPixelEffect() && sceneName != "ItemEditor" && sceneName != "DragonDungeon")
    gameObject()->SetActive(false);
}

void CameraBackground::OnDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
  SceneBehaviour::OnDestroy();
}

// --- Camera3D ---

void Camera3D::MAwake() {
  ManagedBehaviour::MAwake();
  instance_ = this;
  _cachedCamera = gameObject()->GetComponent<Engine::Camera>();
}

void Camera3D::MUpdate() {
  ManagedBehaviour::MUpdate();
  if (!cameraScript) return;
  // 15 degrees is written every frame while the orthographic look holds. 60 is written only in a
  // frame that still sees the dirty flag, so at other times a field of view set elsewhere stands.
  if (ClassicCameraStyle::DoOrthoEffect())
    cameraScript->fieldOfView = 15;
  else if (ClassicCameraStyle::EffectDirty())
    cameraScript->fieldOfView = 60;
}

void Camera3D::SetEnabled(bool enabled) {
  if (_cachedCamera) _cachedCamera->SetEnabled(enabled);
  if (cameraScript) cameraScript->SetEnabled(enabled);
}

void Camera3D::MOnDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
  ManagedBehaviour::MOnDestroy();
}

// --- FaceCam ---

void FaceCam::Awake() {
  instance_ = this;
  _camera = gameObject()->GetComponent<Engine::Camera>();
  _transform = transform();
  // Kept from before the first Snap, which reparents the camera and then needs this offset from
  // the avatar.
  _originalLocalPosition = _transform->localPosition();
  CoreMessageManager::AddListener<FaceCam, Message>(CoreEventID::LevelLoaded, this, &FaceCam::OnLevelLoaded);
  // The object stays inactive and the portrait is drawn by explicit render calls, driven by the
  // message listener or by direct calls to Snap.
  gameObject()->SetActive(false);
}

void FaceCam::OnEnable() { instance_ = this; }

void FaceCam::OnDestroy() {
  CoreMessageManager::RemoveListener<FaceCam, Message>(CoreEventID::LevelLoaded, this, &FaceCam::OnLevelLoaded);
  if (instance_.get() == this) instance_ = nullptr;
  SceneBehaviour::OnDestroy();
}

// Moves the avatar away, renders and moves it back within one call, so no frame is drawn in
// between with the avatar gone. Without a face camera, a local avatar or a camera component it
// returns before touching anything.
void FaceCam::Snap() {
  FaceCam* face = instance_.get();
  Avatar_Local* avatar = Avatar_Local::instance();
  if (!face || !avatar || !face->_camera) return;
  Engine::Transform* body = avatar->transform();
  Engine::RenderTexture* target = face->_camera->targetTexture();
  Engine::RenderTexture::SetActive(target);
  const Engine::Vector3 place = body->localPosition();
  body->SetLocalPosition(kFaceCamAvatarPlace);
  // Passing false keeps the local values instead of the world position; the next line then sets
  // the offset, so the camera frames the avatar the same way wherever it stands.
  face->_transform->SetParent(body, false);
  face->_transform->SetLocalPosition(face->_originalLocalPosition);
  if (target)
    Engine::Graphics::RenderCamera(*face->_camera, *target);
  else
    Engine::Graphics::RenderCamera(*face->_camera);
  ++face->snaps;
  // The active render target is global state, so it is released before returning to other drawing
  // code.
  Engine::RenderTexture::SetActive(nullptr);
  body->SetLocalPosition(place);
}

// --- AddComponentToPlayerCamera ---

void AddComponentToPlayerCamera::MStart() {
  ManagedBehaviour::MStart();
  StartCoroutine(WaitForPlayerCamera(Engine::Ref<AddComponentToPlayerCamera>(this)));
}

// Waits one frame at a time for the player camera. The routine holds its own reference instead of
// using the member pointer, so it can notice that the component has gone and stop.
Engine::Routine AddComponentToPlayerCamera::WaitForPlayerCamera(Engine::Ref<AddComponentToPlayerCamera> self) {
  while (self && !PlayerCamera::instance()) co_yield nullptr;
  if (!self || !self->_addCommandBufferBlur) co_return;
  Engine::GameObject* rig = PlayerCamera::instance()->gameObject();
  // Several of these helpers may target the same rig; the check keeps it to one blur, and
  // blurAdded is set even when the blur was already there.
  if (!rig->GetComponent<CommandBufferBlur>()) rig->AddComponent<CommandBufferBlur>();
  self->blurAdded = true;
}

// --- SkarnCamCamera ---

void SkarnCamCamera::OnEnable() { Engine::Camera::onPostRender().Add(this, &SkarnCamCamera::OnPostRender); }

void SkarnCamCamera::OnDisable() { Engine::Camera::onPostRender().Remove(this, &SkarnCamCamera::OnPostRender); }

// Comparing game objects limits the capture to the camera on this object.
void SkarnCamCamera::OnPostRender(Engine::Camera& rendered) {
  if (rendered.gameObject() != gameObject()) return;
  FeatureWindows::SkarnCamPostRender();
}

// --- DestroyCameraOnLoad, DisableFogForCamera ---

void DestroyCameraOnLoad::Start() {
  // Removes only the camera component; the object and its other components stay.
  if (Engine::Camera* own = gameObject()->GetComponent<Engine::Camera>()) Engine::Object::Destroy(own);
}

void DisableFogForCamera::OnEnable() {
  Engine::Camera::onPreRender().Add(this, &DisableFogForCamera::OnPreRender);
  Engine::Camera::onPostRender().Add(this, &DisableFogForCamera::OnPostRender);
}

void DisableFogForCamera::OnDisable() {
  Engine::Camera::onPreRender().Remove(this, &DisableFogForCamera::OnPreRender);
  Engine::Camera::onPostRender().Remove(this, &DisableFogForCamera::OnPostRender);
}

void DisableFogForCamera::OnPreRender(Engine::Camera& rendered) {
  if (rendered.gameObject() != gameObject()) return;
  // Fog is a setting shared by all cameras, so its value is taken right before this render and
  // restored right after, leaving the others with their fog.
  savedFogSetting = Engine::RenderSettings::fog();
  Engine::RenderSettings::SetFog(false);
}

void DisableFogForCamera::OnPostRender(Engine::Camera& rendered) {
  if (rendered.gameObject() != gameObject()) return;
  Engine::RenderSettings::SetFog(savedFogSetting);
}
