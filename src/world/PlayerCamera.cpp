/*
 * Holds the camera rig's state and decides which virtual camera is live and under which options. A
 * mode change restores the culling mask, clears pan and yaw, then sets the camera object, brain,
 * virtual cameras and old level colliders as the mode needs. Activating a virtual camera goes
 * through a registry built on first use and resets both zoom levels. The options depend on place,
 * platform, flight, level and override, so zoom is clamped on reading too. A cut suspends blending
 * until a coroutine restores it.
 */
#include "world/PlayerCamera.h"

#include <cmath>

#include "core/CorePlatformManager.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreEventID.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/defs/LevelDef.h"
#include "engine/BundleTypes.h"
#include "engine/Camera.h"
#include "engine/CameraBrain.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Physics.h"
#include "engine/Transform.h"
#include "engine/VirtualCamera.h"
#include "ui/framework/KVRTWindowManager.h"
#include "world/FlyingUtils.h"
#include "world/LevelBase.h"
#include "world/RoomManager.h"
#include "world/CameraStyleSeam.h"
// The den set-up of mode 2 reads the local avatar's position.
#include "world/RoomAvatarSeam.h"

namespace {

// Serves both as the wait after a cut and as the length of the blend put back, so changing it
// changes both.
constexpr float kBlendRestoreSeconds = 2.0f;

// The Ref is tested after the wait because the camera can be destroyed meanwhile. The blend in
// force before the cut is not remembered: the brain gets this fixed ease whatever it had.
Engine::Routine RestoreBlendAfter(Engine::Ref<PlayerCamera> camera) {
  co_yield Engine::WaitForSeconds{kBlendRestoreSeconds};
  if (!camera) co_return;
  if (Engine::CameraBrain* brain = camera->CachedBrain())
    brain->defaultBlend = Engine::BlendDefinition(Engine::BlendStyle::EaseInOut, kBlendRestoreSeconds);
}

}  // namespace

// --- options ---

bool PlayerCameraOptions_CM::Combine(PlayerCameraOptions_CM& out, const PlayerCameraOptions_CM& first,
                                     const PlayerCameraOptions_CM& second) {
  // Only the listed floats and useFOV are written; virtualCameraID, cameraLerpMultiplier,
  // orbitYawFromCenter and strength of `out` stay as they were. With first.distance 10,
  // second.distance 4 and strength 0.5, out.distance becomes 12. Strength 0 keeps first's floats,
  // yet second.useFOV still counts.
  const float s = second.strength;
  bool changed = false;
  auto mix = [&](float PlayerCameraOptions_CM::*f) {
    const float v = first.*f + s * second.*f;
    if (out.*f != v) changed = true;
    out.*f = v;
  };
  for (float PlayerCameraOptions_CM::*f :
       {&PlayerCameraOptions_CM::zoomMultiply, &PlayerCameraOptions_CM::reduceZoomNearColliderDistance,
        &PlayerCameraOptions_CM::minZoomLevel, &PlayerCameraOptions_CM::maxZoomLevel, &PlayerCameraOptions_CM::height,
        &PlayerCameraOptions_CM::keyboardHeight, &PlayerCameraOptions_CM::yaw, &PlayerCameraOptions_CM::tilt,
        &PlayerCameraOptions_CM::distance, &PlayerCameraOptions_CM::minZoomTiltOffset,
        &PlayerCameraOptions_CM::maxZoomTiltOffset, &PlayerCameraOptions_CM::fov})
    mix(f);
  const bool useFOV = first.useFOV || second.useFOV;
  if (out.useFOV != useFOV) changed = true;
  out.useFOV = useFOV;
  return changed;
}

// --- the rig ---

Engine::MemberTable PlayerCamera::MakeMemberTable() {
  using P = PlayerCamera;
  return Engine::MemberTableBuilder<P>("PlayerCamera")
      .Field("targetPlayerTransform", &P::targetPlayerTransform)
      .Field("targetPlayerCameraPositionTransform", &P::targetPlayerCameraPositionTransform)
      .Field("targetPlayerCameraZoomedPositionTransform", &P::targetPlayerCameraZoomedPositionTransform)
      .Field("targetPlayerCameraZoomedWorldHeightPositionTransform",
             &P::targetPlayerCameraZoomedWorldHeightPositionTransform)
      .Field("targetDenCustomizeCameraTransform", &P::targetDenCustomizeCameraTransform)
      .Field("targetDenCustomizeCameraPositionTransform", &P::targetDenCustomizeCameraPositionTransform)
      .Field("targetDenCustomizeCameraZoomedPositionTransform", &P::targetDenCustomizeCameraZoomedPositionTransform)
      .Field("optionsWorld", &P::optionsWorld)
      .Field("optionsWorldPhone", &P::optionsWorldPhone)
      .Field("optionsInterior", &P::optionsInterior)
      .Field("optionsDenCustomize", &P::optionsDenCustomize)
      .Field("optionsFlying", &P::optionsFlying)
      .Field("virtualCamLerpMultiplier", &P::virtualCamLerpMultiplier)
      .Field("autoYawLerpMultiplier", &P::autoYawLerpMultiplier)
      .Field("autoYaw", &P::autoYaw)
      .Field("cachedCamera", &P::cachedCamera)
      .Build();
}
KVRT_BUNDLE_COMPONENT(PlayerCamera);

// Copies the same rig fields that MakeMemberTable lists, so a new rig field belongs in both.
// Runtime state starts from its defaults; a copied listening_ of true would make the copy's Awake
// skip its LevelLoaded registration.
PlayerCamera::PlayerCamera(const PlayerCamera& other)
    : Behaviour(other),
      targetPlayerTransform(other.targetPlayerTransform),
      targetPlayerCameraPositionTransform(other.targetPlayerCameraPositionTransform),
      targetPlayerCameraZoomedPositionTransform(other.targetPlayerCameraZoomedPositionTransform),
      targetPlayerCameraZoomedWorldHeightPositionTransform(other.targetPlayerCameraZoomedWorldHeightPositionTransform),
      targetDenCustomizeCameraTransform(other.targetDenCustomizeCameraTransform),
      targetDenCustomizeCameraPositionTransform(other.targetDenCustomizeCameraPositionTransform),
      targetDenCustomizeCameraZoomedPositionTransform(other.targetDenCustomizeCameraZoomedPositionTransform),
      optionsWorld(other.optionsWorld),
      optionsWorldPhone(other.optionsWorldPhone),
      optionsInterior(other.optionsInterior),
      optionsDenCustomize(other.optionsDenCustomize),
      optionsFlying(other.optionsFlying),
      virtualCamLerpMultiplier(other.virtualCamLerpMultiplier),
      autoYawLerpMultiplier(other.autoYawLerpMultiplier),
      autoYaw(other.autoYaw),
      cachedCamera(other.cachedCamera) {}

// The latest rig to wake becomes the instance. listening_ keeps a second Awake from registering
// the listener twice and tells OnDestroy whether there is anything to remove.
void PlayerCamera::Awake() {
  instance_ = this;
  if (!listening_) {
    listening_ = true;
    CoreMessageManager::AddListener(CoreEventID::LevelLoaded, this, &PlayerCamera::OnLevelLoaded);
  }
}

// Fills the instance only when it is empty, so a rig that woke later is not displaced.
void PlayerCamera::Start() {
  if (!instance_) instance_ = this;
  CameraStyleSeam::EnsureClassicStyle(gameObject());
}

// Clears the instance only while it is still this rig; otherwise destroying an old rig after its
// successor woke would drop the successor.
void PlayerCamera::OnDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
  if (listening_) CoreMessageManager::RemoveListener(CoreEventID::LevelLoaded, this, &PlayerCamera::OnLevelLoaded);
  listening_ = false;
}

void PlayerCamera::OnLevelLoaded(Message&) { SnapVirtualCameraToCurrentTarget(); }

// --- mode ---

bool PlayerCamera::YawMode(PlayerCameraMode mode) {
  // Modes 0, 2, 5 and 8 keep a yaw. In the others Yaw() reads 0 and SetYaw() is ignored.
  return mode == PlayerCameraMode::TargetLocalPlayer || mode == PlayerCameraMode::DenCustomize ||
         mode == PlayerCameraMode::TargetLocalPlayerNoCollide || mode == PlayerCameraMode::TargetLocalPlayerTerrain;
}

void PlayerCamera::SetCullingMask(int32_t mask) {
  if (Engine::Camera* camera = CachedCamera()) camera->cullingMask = mask;
}

void PlayerCamera::SetMode(PlayerCameraMode mode) {
  _mode = mode;
  Engine::Camera* camera = CachedCamera();
  // Takes back the WorldCollision bit that modes 8 and 9 add further down, so it does not leak
  // into the next mode.
  if (camera && camera->cullingMask != CachedCullingMask()) camera->cullingMask = CachedCullingMask();
  _isPanning = false;
  isPanning = false;
  _yaw = 0;
  Engine::CameraBrain* brain = CachedBrain();
  auto setBrain = [brain](bool on) {
    if (brain) brain->SetEnabled(on);
  };
  auto setCameraActive = [camera](bool active) {
    if (camera) camera->gameObject()->SetActive(active);
  };
  // A negative layer means the name is unknown; shifting by it would be undefined behaviour, so
  // the mask then stays as cached. Layer 9, say, would add the bit 512.
  const int worldCollision = Engine::LayerMask::NameToLayer("WorldCollision");
  const int32_t withWorldCollision =
      worldCollision >= 0 ? (CachedCullingMask() | (1 << worldCollision)) : CachedCullingMask();
  bool colliders = false;
  switch (mode) {
    case PlayerCameraMode::TargetLocalPlayer:
    case PlayerCameraMode::TargetTransform:
    case PlayerCameraMode::SmoothStop:
      _useCameraCollision = true;
      setCameraActive(true);
      // Does nothing when the world camera is already live, so setting one of these modes again
      // keeps the zoom. Coming from another virtual camera, activation resets it.
      ActivateVirtualCameraWithID(WorldVirtualCameraID(), true);
      setBrain(true);
      break;
    case PlayerCameraMode::DenCustomize: {
      _useCameraCollision = true;
      setCameraActive(true);
      Engine::Transform* avatar = RoomAvatarSeam::LocalTransform();
      Engine::Transform* focus = targetDenCustomizeCameraTransform.get();
      // Without a den focus or a local avatar the placing is skipped, but the den camera is still
      // activated below.
      if (focus && avatar) {
        const Engine::Vector3 at = avatar->position();
        PlayerVirtualCameraEntry* world = GetVirtualCameraWithID(WorldVirtualCameraID());
        PlayerVirtualCameraEntry* den = GetVirtualCameraWithID(DenCustomizeVirtualCameraID());
        Engine::Transform* worldCam = world && world->virtualCamera ? world->virtualCamera->transform() : nullptr;
        Engine::Transform* denCam = den && den->virtualCamera ? den->virtualCamera->transform() : nullptr;
        // In an orbit level the den view takes over the world camera's position and heading, with
        // the tilt of the den options. The frame gets the heading alone and so stays level.
        if (UseOrbitCam() && worldCam) {
          focus->SetPosition(at);
          const Engine::Vector3 angles = worldCam->localEulerAngles();
          if (denCam) {
            denCam->SetPosition(worldCam->position());
            denCam->SetLocalRotation(Engine::Quaternion::Euler({optionsDenCustomize.tilt, angles.y, angles.z}));
          }
          focus->SetRotation(worldCam->rotation());
          if (Engine::Transform* frame = targetDenCustomizeCameraPositionTransform.get())
            frame->SetLocalRotation(Engine::Quaternion::Euler({0, angles.y, 0}));
          // Has to come before the activation below, which resets the den zoom from minZoomLevel.
          optionsDenCustomize.minZoomLevel = -12;
        } else {
          // The offset runs along the world z axis: an avatar at (5, 0, 3) puts the focus at (5,
          // 0, -9).
          focus->SetPosition(at + Engine::Vector3{0, 0, -12});
        }
      }
      ActivateOnlyDenCustomizeVirtualCamera();
      setBrain(true);
      colliders = true;
      break;
    }
    // With the brain and the registered virtual cameras off, other code can place the camera.
    // Update stops for GameControlled but goes on moving the rig's transforms for HotSpot.
    case PlayerCameraMode::GameControlled:
    case PlayerCameraMode::HotSpot:
      _useCameraCollision = false;
      setCameraActive(true);
      DeactivateAllVirtualCameras();
      setBrain(false);
      break;
    case PlayerCameraMode::TargetLocalPlayerNoCollide:
      _useCameraCollision = false;
      setCameraActive(true);
      ActivateVirtualCameraWithID(WorldVirtualCameraID(), true);
      setBrain(true);
      break;
    // Leaves the virtual cameras and the brain as the earlier mode set them; after Off or
    // GameControlled they are still disabled.
    case PlayerCameraMode::TargetTransformNoCollide:
      _useCameraCollision = false;
      setCameraActive(true);
      break;
    case PlayerCameraMode::TargetLocalPlayerTerrain:
      _useCameraCollision = false;
      setCameraActive(true);
      ActivateOnlyWorldTerrainVirtualCamera();
      SetCullingMask(withWorldCollision);
      setBrain(true);
      break;
    case PlayerCameraMode::ManualCameraControl:
      _useCameraCollision = false;
      setCameraActive(true);
      ActivateOnlyManualVirtualCamera();
      SetCullingMask(withWorldCollision);
      setBrain(true);
      break;
    case PlayerCameraMode::Off:
    default:
      _useCameraCollision = false;
      setCameraActive(false);
      DeactivateAllVirtualCameras();
      setBrain(false);
      break;
  }
  // Only DenCustomize switches the old colliders on; the other modes switch them off.
  SetCollidersActive(colliders);
}

void PlayerCamera::SetCollidersActive(bool collidersFlag) {
  LevelBase* level = LevelBase::instance();
  if (!level) return;
  for (const Engine::Ref<Engine::GameObject>& collider : level->OldCameraColliders())
    if (Engine::GameObject* object = collider.get()) object->SetActive(collidersFlag);
}

// --- options ---

const PlayerCameraOptions_CM& PlayerCamera::WorldOptions() {
  // Later choices win: interior goes before phone, so a phone indoors uses optionsInterior, and
  // flight replaces any of the three. The level's options and then the override are added on top,
  // each scaled by its own strength.
  const RoomManager* rooms = RoomManager::instance();
  const LevelDef* def = RoomManager::currentLevelDef.get();
  const PlayerCameraOptions_CM* base = &optionsWorld;
  if (rooms && def && def->isInterior)
    base = &optionsInterior;
  else if (CorePlatformManager::IsPhone())
    base = &optionsWorldPhone;
  if (FlyingUtils::FlightCollisionActive()) base = &optionsFlying;
  const LevelBase* level = LevelBase::instance();
  if (level && level->CameraOptions()) {
    // Starts from _tempOptions because Combine leaves some fields alone; those keep what
    // _tempOptions held and do not come from `base`.
    PlayerCameraOptions_CM combined = _tempOptions;
    PlayerCameraOptions_CM::Combine(combined, *base, *level->CameraOptions());
    _tempOptions = combined;
    base = &_tempOptions;
  }
  if (_optionsOverride) {
    PlayerCameraOptions_CM combined = _tempOptions;
    PlayerCameraOptions_CM::Combine(combined, *base, *_optionsOverride);
    _tempOptions = combined;
    base = &_tempOptions;
  }
  // The reference may point to _tempOptions, which the next call rewrites; WorldZoomLevel() and
  // SetWorldZoomLevel() make such calls. A caller that needs steady values has to copy them.
  return *base;
}

bool PlayerCamera::UseOrbitCam() const {
  const LevelBase* level = LevelBase::instance();
  // Asks the level's options directly, since Combine does not carry orbitYawFromCenter over.
  return level && level->CameraOptions() && level->CameraOptions()->orbitYawFromCenter;
}

// --- cameras ---

Engine::Camera* PlayerCamera::CachedCamera() {
  if (!cachedCamera) cachedCamera = GetComponent<Engine::Camera>();
  return cachedCamera.get();
}

int32_t PlayerCamera::CachedCullingMask() {
  // -1 marks a mask not read yet. SetMode relies on the first read happening before it widens the
  // mask. Without a camera -1 is returned and a later call tries again.
  if (_cachedCullingMask == -1)
    if (Engine::Camera* camera = CachedCamera()) _cachedCullingMask = camera->cullingMask;
  return _cachedCullingMask;
}

Engine::CameraBrain* PlayerCamera::CachedBrain() {
  // Searches the rendering camera's object, which need not be this one, and uses this object only
  // when there is no camera. A miss is not remembered, so a brain added later is found.
  if (!_cachedBrain) {
    Engine::Camera* camera = CachedCamera();
    _cachedBrain = camera ? camera->GetComponent<Engine::CameraBrain>() : GetComponent<Engine::CameraBrain>();
  }
  return _cachedBrain.get();
}

std::string PlayerCamera::WorldVirtualCameraID() const {
  const LevelDef* def = RoomManager::currentLevelDef.get();
  // The fixed name stands in until level, room manager and platform exist. After that interior
  // goes before phone as in WorldOptions, but flight has no say: it changes the options, not the
  // camera.
  if (!RoomManager::instance() || !def || !CorePlatformManager::coreInstance()) return "World";
  if (def->isInterior) return optionsInterior.virtualCameraID;
  if (CorePlatformManager::IsPhone()) return optionsWorldPhone.virtualCameraID;
  return optionsWorld.virtualCameraID;
}

const std::vector<PlayerCamera::PlayerVirtualCameraEntry>& PlayerCamera::PlayerVirtualCameras() {
  if (_registryBuilt) return _playerVirtualCameras;
  // Set before the search, so an empty result also counts as built. Virtual cameras added later do
  // not enter the registry, and pointers into the vector stay valid because it no longer grows.
  _registryBuilt = true;
  // Starting at the parent also finds virtual cameras that sit beside this object, not just those
  // below it.
  Engine::Transform* parent = transform()->parent();
  Engine::GameObject* root = parent ? parent->gameObject() : gameObject();
  for (Engine::VirtualCamera* camera : root->GetComponentsInChildren<Engine::VirtualCamera>(false))
    _playerVirtualCameras.push_back({camera->gameObject()->name(), Engine::Ref<Engine::VirtualCamera>(camera)});
  return _playerVirtualCameras;
}

PlayerCamera::PlayerVirtualCameraEntry* PlayerCamera::GetVirtualCameraWithID(const std::string& id) {
  PlayerVirtualCameras();
  // When two cameras share an object name the first one found wins. A miss gives null, which
  // callers have to test.
  for (PlayerVirtualCameraEntry& entry : _playerVirtualCameras)
    if (entry.ID == id) return &entry;
  Dbg::LogError("Unable to find virtual camera with ID: " + id);
  return nullptr;
}

void PlayerCamera::ActivateVirtualCameraWithID(const std::string& id, bool disableOthers) {
  // Skips the zoom reset along with the activation. CutToVirtualCameraWithID deactivates first to
  // get past this test.
  if (_activeVirtualCamera && _activeVirtualCamera->ID == id) return;
  // Happens before the search, so an unknown ID with disableOthers leaves no virtual camera live.
  if (disableOthers) DeactivateAllVirtualCameras();
  for (PlayerVirtualCameraEntry& entry : const_cast<std::vector<PlayerVirtualCameraEntry>&>(PlayerVirtualCameras())) {
    if (entry.ID != id) continue;
    if (entry.virtualCamera) entry.virtualCamera->SetEnabled(true);
    _activeVirtualCamera = entry;
    // Both zooms go back to their minimum whichever camera was activated, the world one by the
    // options in force at this moment.
    SetWorldZoomLevel(WorldOptions().minZoomLevel);
    SetDenCustomizeZoomLevel(optionsDenCustomize.minZoomLevel);
    return;
  }
}

void PlayerCamera::DeactivateVirtualCameraWithID(const std::string& id) {
  if (_activeVirtualCamera && _activeVirtualCamera->ID == id) {
    if (_activeVirtualCamera->virtualCamera) _activeVirtualCamera->virtualCamera->SetEnabled(false);
    _activeVirtualCamera.reset();
  }
  for (const PlayerVirtualCameraEntry& entry : PlayerVirtualCameras())
    if (entry.ID == id && entry.virtualCamera) entry.virtualCamera->SetEnabled(false);
}

void PlayerCamera::DeactivateAllVirtualCameras() {
  if (_activeVirtualCamera) {
    if (_activeVirtualCamera->virtualCamera) _activeVirtualCamera->virtualCamera->SetEnabled(false);
    _activeVirtualCamera.reset();
  }
  // Cameras can be enabled on the rig without being recorded as active, so the whole registry is
  // switched off too.
  for (const PlayerVirtualCameraEntry& entry : PlayerVirtualCameras())
    if (entry.virtualCamera) entry.virtualCamera->SetEnabled(false);
}

void PlayerCamera::CutToVirtualCameraWithID(const std::string& id) {
  // Deactivating first makes the activation below run in full even for the camera that is live
  // now. The cut must be set before that camera is enabled again, or the brain could blend to it.
  DeactivateVirtualCameraWithID(id);
  if (Engine::CameraBrain* brain = CachedBrain()) brain->defaultBlend = Engine::BlendDefinition(Engine::BlendStyle::Cut, 0);
  ++cuts;
  ActivateVirtualCameraWithID(id, true);
  StartCoroutine(RestoreBlendAfter(Engine::Ref<PlayerCamera>(this)));
}

void PlayerCamera::SnapVirtualCameraToCurrentTarget() {
  _snapNextUpdate = true;
  if (Engine::Transform* avatar = RoomAvatarSeam::LocalTransform(); avatar && targetPlayerTransform)
    targetPlayerTransform->SetPositionAndRotation(avatar->position(), avatar->rotation());
  if (_activeVirtualCamera) {
    // A copy is needed: the cut resets _activeVirtualCamera before it is done with the ID, so a
    // reference to the stored string would dangle.
    const std::string id = _activeVirtualCamera->ID;
    CutToVirtualCameraWithID(id);
  }
}

Engine::Transform* PlayerCamera::GetManualCameraTransform() {
  // Searches by itself so that a rig without this camera gives null with no error logged, unlike
  // GetVirtualCameraWithID.
  for (const PlayerVirtualCameraEntry& entry : PlayerVirtualCameras())
    if (entry.ID == "Manual") return entry.virtualCamera ? entry.virtualCamera->transform() : nullptr;
  return nullptr;
}

// --- zoom, yaw, field of view ---

float PlayerCamera::GetClampedZoomLevel(float level, const PlayerCameraOptions_CM& options) {
  // A zoomMultiply of 0 or less pins the zoom to the minimum. With limits -12 and -4, a level of
  // -20 gives -12 and -2 gives -4.
  if (options.zoomMultiply <= 0 || level < options.minZoomLevel) return options.minZoomLevel;
  return std::min(level, options.maxZoomLevel);
}

float PlayerCamera::WorldZoomLevel() {
  // The options in force may have changed since the level was stored, so it is clamped again and
  // written back.
  _worldZoomLevel = GetClampedZoomLevel(_worldZoomLevel, WorldOptions());
  return _worldZoomLevel;
}

void PlayerCamera::SetWorldZoomLevel(float level) { _worldZoomLevel = GetClampedZoomLevel(level, WorldOptions()); }

float PlayerCamera::DenCustomizeZoomLevel() {
  _denCustomizeZoomLevel = GetClampedZoomLevel(_denCustomizeZoomLevel, optionsDenCustomize);
  return _denCustomizeZoomLevel;
}

void PlayerCamera::SetDenCustomizeZoomLevel(float level) {
  _denCustomizeZoomLevel = GetClampedZoomLevel(level, optionsDenCustomize);
}

void PlayerCamera::Zoom(float amount) {
  // Zooming is ignored while a window is open. Below, the getter clamps before `amount` is added,
  // so a stored level outside the present limits does not swallow part of the step.
  if (KVRTWindowManager::currentOpenWindowCount() > 0) return;
  switch (_mode) {
    case PlayerCameraMode::TargetLocalPlayer:
    case PlayerCameraMode::TargetLocalPlayerNoCollide:
    case PlayerCameraMode::TargetLocalPlayerTerrain: SetWorldZoomLevel(WorldZoomLevel() + amount); break;
    case PlayerCameraMode::DenCustomize: SetDenCustomizeZoomLevel(DenCustomizeZoomLevel() + amount); break;
    default: break;
  }
}

float PlayerCamera::Yaw() const { return YawMode(_mode) ? _yaw : 0; }

void PlayerCamera::SetYaw(float yaw) {
  if (YawMode(_mode)) _yaw = yaw;
}

void PlayerCamera::SetOverrideFOV(float fov, float lerpTime) {
  _useOverrideFOV = true;
  _overrideFOV = fov;
  // Update uses this as the share of the gap closed per frame, not as seconds. DisableOverrideFOV
  // keeps it for the way back to the default.
  _overrideFOVLerpTime = lerpTime;
}

float PlayerCamera::SignedAngle(Engine::Vector3 from, Engine::Vector3 to, Engine::Vector3 axis) {
  // The sine part carries the sign, so the result runs from -180 to 180 degrees. About the up
  // axis, +z to +x gives atan2(1, 0), that is 90. The axis has to be of unit length for a true
  // angle.
  return std::atan2(Engine::Vector3::Dot(axis, Engine::Vector3::Cross(from, to)), Engine::Vector3::Dot(from, to)) *
         57.29578f;
}

// --- shake queue ---

void PlayerCamera::ShakeCamera(const CameraShake& shake, float intensity, float time, float delayBetweenShakes) {
  Engine::Camera* camera = CachedCamera();
  // Each call replaces the one stored rotation, so RemoveShake turns the camera back to where it
  // stood at the latest ShakeCamera.
  _initialRotation = camera ? camera->transform()->rotation() : transform()->rotation();
  // Keeps the shake's address, not a copy: lookups match the same object, not equal values, and
  // queuing it twice makes two entries.
  _shakes.push_back({&shake, intensity, time, delayBetweenShakes, _initialRotation});
}

bool PlayerCamera::ShakeCameraInQueue(const CameraShake& shake) const {
  for (const Shake& s : _shakes)
    if (s.cameraShake == &shake) return true;
  return false;
}

void PlayerCamera::RemoveShake(const CameraShake& shake) {
  for (auto it = _shakes.begin(); it != _shakes.end(); ++it) {
    if (it->cameraShake != &shake) continue;
    // Removes just the first match. The erase invalidates the iterator, so the loop must be left
    // here.
    _shakes.erase(it);
    Engine::Camera* camera = CachedCamera();
    (camera ? camera->transform() : transform())->SetRotation(_initialRotation);
    return;
  }
}
