// The player camera's per-frame follow, its collision and the den panning.
#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/CameraBrain.h"
#include "engine/CharacterController.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Terrain.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/VirtualCamera.h"
// The touch manager (the feature windows' input) gives the pan its two touch points.
#include "world/ITouchManager.h"
#include "core/CoreDoNotDestroyOnLoad.h"
#include "util/GetLayer.h"
#include "world/LevelBase.h"
#include "world/PlayerCamera.h"
// The follow reads the local avatar and its mover.
#include "world/RoomAvatarSeam.h"
#include "world/CameraMeshCollider.h"

using Engine::Mathf;
using Engine::Quaternion;
using Engine::Vector3;

namespace {

constexpr float kDefaultFov = 60;
constexpr float kBorderPanSpeed = 10;

// The tolerance is relative: near 60 it is about 0.00006, while against 0 only 0 itself passes.
bool NearlyEqual(float a, float b) { return std::fabs(a - b) <= 1e-6f * std::max(std::fabs(a), std::fabs(b)); }

// ((a + 180) mod 360) - 180 with the modulo toward minus infinity.
float WrapDegrees(float a) {
  // fmod keeps the sign of its first operand, hence the added 360 below. 190 gives 10 and then
  // -170; -190 gives -10, 350 and then 170. 180 itself becomes -180.
  const float m = std::fmod(a + 180.0f, 360.0f);
  return (m < 0 ? m + 360.0f : m) - 180.0f;
}

// Does not clamp, so `v` outside the source range extrapolates. An empty source range gives toA
// instead of dividing by zero.
float MapRange(float v, float fromA, float fromB, float toA, float toB) {
  return fromA == fromB ? toA : toA + (v - fromA) / (fromB - fromA) * (toB - toA);
}

// The level's first camera mesh of a kind, searched once per level root.
CameraMeshColliderBase* FirstCameraMesh(bool den) {
  static Engine::Ref<LevelBase> searchedFor;
  static Engine::Ref<CameraMeshColliderBase> standard, denMesh;
  LevelBase* level = LevelBase::instance();
  if (!level) return nullptr;
  // A search that finds nothing is remembered as well, so a mesh created after the first call for
  // a level is not noticed until the level changes.
  if (searchedFor.get() != level) {
    searchedFor = level;
    standard = nullptr;
    denMesh = nullptr;
    const auto standards = Engine::FindObjectsOfType<CameraMeshCollider_Standard>(true);
    if (!standards.empty()) standard = standards.front();
    const auto dens = Engine::FindObjectsOfType<CameraMeshCollider_DenCustomize>(true);
    if (!dens.empty()) denMesh = dens.front();
  }
  return den ? denMesh.get() : standard.get();
}

}  // namespace

// Only the standard mesh counts. Update tests this before it uses the den mesh, so a den mesh
// alone has no effect there.
bool PlayerCamera::ShouldUseCameraColliderMesh() { return FirstCameraMesh(false) != nullptr; }

bool PlayerCamera::GetValidMeshColliderPosition(Vector3 position, bool snapToHeight, bool useDenColliders,
                                                Vector3& goodPoint) {
  CameraMeshColliderBase* mesh = FirstCameraMesh(useDenColliders);
  if (!mesh) return false;
  bool found = false;
  Vector3 candidate;
  // Drops a ray from y = 500, so a surface above that height is not hit. Other colliders on the
  // layer are passed over, as only the chosen mesh may place the camera.
  for (const Engine::RaycastHit& hit : Engine::Physics::RaycastAll({position.x, 500, position.z}, {0, -1, 0},
                                                                  Engine::Physics::kInfinity,
                                                                  GetLayer::CameraCollision(true))) {
    if (hit.collider && hit.collider->gameObject() == mesh->gameObject()) {
      candidate = hit.point;
      found = true;
      break;
    }
  }
  // No hit means the point lies outside the mesh seen from above, so the nearest surface point
  // pulls it back in. Inside the outline x and z stay the same, and without snapToHeight the whole
  // position does.
  if (!found) candidate = mesh->ClosestPointOnSurface(position);
  goodPoint = {candidate.x, snapToHeight ? candidate.y : position.y, candidate.z};
  return true;
}

Engine::CharacterController* PlayerCamera::TargetPlayerCamPosCharacterController() {
  // Looked up once and added to the frame if absent; null only without a frame transform. The
  // layer set here is the starting one, and Update sets it again before each move.
  if (!_frameController && targetPlayerCameraPositionTransform) {
    Engine::GameObject* frame = targetPlayerCameraPositionTransform->gameObject();
    _frameController = frame->GetComponent<Engine::CharacterController>();
    if (!_frameController) _frameController = frame->AddComponent<Engine::CharacterController>();
    frame->SetLayer(_useCameraCollision ? GetLayer::CameraCollision() : GetLayer::WorldCollision());
  }
  return _frameController.get();
}

Engine::Transform* PlayerCamera::PanTransform() {
  // The transform is static, so every camera shares it, and the rotation Pan leaves on it also
  // steers ProcessBorderDrag.
  if (!_panTransform) {
    Engine::GameObject* pan = Engine::GameObject::Create("PlayerCameraPanTransform");
    pan->AddComponent<CoreDoNotDestroyOnLoad>();
    _panTransform = pan->transform();
  }
  return _panTransform.get();
}

void PlayerCamera::Update() {
  Engine::Transform* avatar = RoomAvatarSeam::LocalTransform();
  if (!avatar || _mode == PlayerCameraMode::GameControlled || _mode == PlayerCameraMode::SmoothStop ||
      _mode == PlayerCameraMode::Off)
    return;
  const float dt = Engine::Time::deltaTime();
  const PlayerCameraOptions_CM& options = WorldOptions();
  // The active record is a copy, so the registry entry is fetched by ID; it may be null when
  // nothing is live.
  PlayerVirtualCameraEntry* active = _activeVirtualCamera ? GetVirtualCameraWithID(_activeVirtualCamera->ID) : nullptr;
  if (Engine::VirtualCamera* live = active ? active->virtualCamera.get() : nullptr) {
    float& fov = live->lens.fieldOfView;
    if (_useOverrideFOV) {
      // Closes a fixed share of the gap per frame, whatever the frame time. From 60 toward 40 with
      // 0.25 the view goes to 55, then 51.25.
      fov += (_overrideFOV - fov) * Mathf::Clamp01(_overrideFOVLerpTime);
    } else if (options.useFOV) {
      fov = options.fov;
    } else if (!NearlyEqual(fov, kDefaultFov)) {
      // Reuses the share of the last override. Until SetOverrideFOV has been called it is 0, and
      // the lens keeps its own value.
      fov += (kDefaultFov - fov) * Mathf::Clamp01(_overrideFOVLerpTime);
      if (NearlyEqual(fov, kDefaultFov)) fov = kDefaultFov;
    }
  }
  PlayerVirtualCameraEntry* terrainCamera = GetVirtualCameraWithID(WorldTerrainVirtualCameraID());
  if (_mode == PlayerCameraMode::TargetLocalPlayerTerrain && terrainCamera && terrainCamera->virtualCamera) {
    terrainCamera->virtualCamera->follow = avatar;
    terrainCamera->virtualCamera->lookAt = avatar;
  }
  if (!targetPlayerTransform || !targetPlayerCameraPositionTransform || !targetPlayerCameraZoomedPositionTransform ||
      !targetPlayerCameraZoomedWorldHeightPositionTransform)
    return;
  targetPlayerTransform->SetPositionAndRotation(avatar->position(), avatar->rotation());
  Vector3 focus = targetPlayerTransform->position();
  // Only modes 1 and 6 look at the set target; without one they fall back to the avatar.
  if ((_mode == PlayerCameraMode::TargetTransform || _mode == PlayerCameraMode::TargetTransformNoCollide) &&
      _targetTransform)
    focus = _targetTransform->position();

  if (UseOrbitCam()) {
    if (!_transformZero) _transformZero = Engine::GameObject::Create("PlayerCameraOrbitZero")->transform();
    _transformZero->SetPosition(Vector3::zero());
    const Vector3 toward = avatar->position() - _transformZero->position();
    // An avatar at the origin gives no direction, so the last rotation is kept.
    if (toward.sqrMagnitude() > 1e-10f) _transformZero->SetRotation(Quaternion::LookRotation(toward));
    _tempOptions.yaw = _transformZero->localEulerAngles().y + 180;
  }
  LevelBase* level = LevelBase::instance();
  if (level && level->useCameraOptions) virtualCamLerpMultiplier = level->cameraOptions.cameraLerpMultiplier;

  float tilt = options.tilt;
  if (_mode == PlayerCameraMode::TargetLocalPlayer || _mode == PlayerCameraMode::TargetLocalPlayerNoCollide) {
    // The tilt offset follows the zoom. With limits -12 and -4, a zoom of -6 gives p = 0.75, so
    // offsets 0 and 10 add 7.5 degrees. Equal limits give p = 0 and avoid a division by zero.
    const float span = options.maxZoomLevel - options.minZoomLevel;
    const float p = span == 0 ? 0.0f : Mathf::Clamp01((WorldZoomLevel() - options.minZoomLevel) / span);
    tilt += Mathf::LerpUnclamped(options.minZoomTiltOffset, options.maxZoomTiltOffset, p);
  }
  if (_mode == PlayerCameraMode::TargetLocalPlayerTerrain && autoYaw) {
    float rate = 0.5f;
    Vector3 touch;
    if (RoomAvatarSeam::LocalTouchNavigating(touch)) {
      const Vector3 unit = touch.magnitude() <= 1e-5f ? Vector3::zero() : touch.normalized();
      // Steering back turns the camera slowly and steering forward faster: z of -1 gives 0.1, 0
      // gives 0.55. From 0.8 on the rate fades out: 0.9 gives 0.955 × 0.5 = 0.4775, and 1 gives 0.
      rate = MapRange(unit.z, -1, 1, 0.1f, 1);
      if (unit.z >= 0.8f) rate *= MapRange(unit.z, 0.8f, 1, 1, 0);
    }
    // Comparing the avatar's back with the world's -z side yields its heading: facing +x gives 90.
    // Only the direction matters, so the distance is normalised away.
    const Vector3 behind = Vector3{0, 0, -options.distance}.normalized();
    const float bearing = WrapDegrees(SignedAngle(behind, avatar->forward() * -1.0f, Vector3::up()));
    // Takes the short way round, so 170 to -170 is a turn of 20, not 340. At rate 0.5 and 0.02 s a
    // gap of 90 closes by 1.8 degrees.
    const float d = Mathf::DeltaAngle(Yaw(), bearing);
    _yaw = WrapDegrees(Yaw() + d * Mathf::Clamp01(rate * 2 * dt));
  }
  Engine::Transform* frame = targetPlayerCameraPositionTransform.get();
  // The turn has to come before the placing, since `desired` below is built from the frame's own
  // up and forward axes.
  frame->SetRotation(Quaternion::Euler(tilt, Yaw() + options.yaw, 0));
  for (const std::string& id : {WorldVirtualCameraID(), WorldTerrainVirtualCameraID()})
    if (PlayerVirtualCameraEntry* entry = GetVirtualCameraWithID(id); entry && entry->virtualCamera) {
      Engine::Transform* vc = entry->virtualCamera->transform();
      // Approaches the frame's rotation by a share of the frame time: multiplier 1 at 0.02 s
      // covers 2% of the rest.
      vc->SetRotation(Quaternion::Slerp(vc->rotation(), frame->rotation(), dt * virtualCamLerpMultiplier));
    }

  // With no tilt or yaw, height 2 and distance 10, a focus at the origin puts the frame at (0, 2,
  // -10).
  Vector3 desired = focus + frame->up() * options.height - frame->forward() * options.distance;
  const bool useMesh = ShouldUseCameraColliderMesh();
  Engine::CharacterController* controller = TargetPlayerCamPosCharacterController();
  Vector3 good;
  if (useMesh) {
    // A level with a camera mesh replaces wall collision in any mode that gets here, until SetMode
    // sets the flag again.
    _useCameraCollision = false;
    const bool den = _snapNextUpdate && _mode == PlayerCameraMode::DenCustomize;
    if (GetValidMeshColliderPosition(desired, den, den, good)) {
      desired = good;
      frame->SetPosition(desired);
    }
  } else if (_snapNextUpdate || !controller) {
    frame->SetPosition(desired);
  } else {
    frame->gameObject()->SetLayer(_useCameraCollision ? GetLayer::CameraCollision() : GetLayer::WorldCollision());
    // Move takes an offset, not a position, and colliders may cut it short, so the frame can end
    // up away from `desired`. The zoom reduction below measures that gap.
    controller->Move(desired - frame->position());
  }

  if (level && !UseOrbitCam() && targetDenCustomizeCameraPositionTransform) {
    const Quaternion denTurn = Quaternion::Euler(optionsDenCustomize.tilt, 0, 0);
    targetDenCustomizeCameraPositionTransform->SetRotation(denTurn);
    if (PlayerVirtualCameraEntry* den = GetVirtualCameraWithID(DenCustomizeVirtualCameraID()); den && den->virtualCamera)
      den->virtualCamera->transform()->SetRotation(denTurn);
  }
  // Holds the den focus on the den mesh, height included, so panning cannot carry it off the
  // surface.
  if (useMesh && targetDenCustomizeCameraTransform &&
      GetValidMeshColliderPosition(targetDenCustomizeCameraTransform->position(), true, true, good)) {
    targetDenCustomizeCameraTransform->SetPosition(good);
    if (targetDenCustomizeCameraPositionTransform) targetDenCustomizeCameraPositionTransform->SetPosition(good);
  }

  float zoom = WorldZoomLevel();
  Engine::Transform* zoomed = targetPlayerCameraZoomedPositionTransform.get();
  zoomed->SetLocalRotation(Quaternion::identity());
  const float reduce = options.reduceZoomNearColliderDistance;
  // Shortens the zoom when the frame was held in front of `desired`: with reduce 4, frame z -8 and
  // desired z -10 the factor is 1 - 2 / 4, so -6 becomes -3. Only the local value changes, not the
  // stored level.
  if (reduce > 0 && (_mode == PlayerCameraMode::TargetLocalPlayer || _mode == PlayerCameraMode::TargetLocalPlayerNoCollide) &&
      frame->position().z != desired.z)
    zoom *= 1 - (frame->position().z - desired.z) / reduce;
  zoomed->SetLocalPosition({0, 0, zoom});

  // Read after the local position is set, so it is this frame's zoomed point in world space.
  Vector3 height = zoomed->position();
  if (_mode == PlayerCameraMode::TargetLocalPlayerTerrain) {
    if (Engine::Terrain* terrain = Engine::Terrain::activeTerrain()) height.y = terrain->SampleHeight(height) + options.height;
    if (terrainCamera && terrainCamera->virtualCamera) terrainCamera->virtualCamera->followOffset.y = options.height;
  }
  Engine::Transform* worldHeight = targetPlayerCameraZoomedWorldHeightPositionTransform.get();
  // Follows at a share of dt per frame, which smooths the bumps of terrain height; a snap skips
  // the smoothing.
  worldHeight->SetPosition(_snapNextUpdate ? height : Vector3::Lerp(worldHeight->position(), height, Mathf::Clamp01(dt)));
  if (targetDenCustomizeCameraZoomedPositionTransform) {
    targetDenCustomizeCameraZoomedPositionTransform->SetLocalRotation(Quaternion::identity());
    targetDenCustomizeCameraZoomedPositionTransform->SetLocalPosition({0, 0, DenCustomizeZoomLevel()});
  }
}

// Runs after Update has placed the rig. While neither world camera is the active one the flag
// stays set, so Update goes on placing the frame directly until one returns.
void PlayerCamera::LateUpdate() {
  if (_snapNextUpdate && _activeVirtualCamera &&
      (_activeVirtualCamera->ID == WorldVirtualCameraID() || _activeVirtualCamera->ID == WorldTerrainVirtualCameraID()))
    _snapNextUpdate = false;
}

// --- panning ---

void PlayerCamera::PanStart() {
  calls.push_back({"PanStart"});
  // IsPanning() reads the private flag and isPanning is public; they are set together here, as in
  // SetMode and the other pan calls.
  _isPanning = isPanning = true;
  _panVelocity = {};
}

void PlayerCamera::PanRelease() {
  calls.push_back({"PanRelease"});
  _isPanning = isPanning = false;
}

void PlayerCamera::PanZoomToPosition(float x, float y, float amount) {
  calls.push_back({"PanZoomToPosition", x, y, amount});
  // Changes only the stored level, clamped to the den limits; the next Update that is not frozen
  // moves the zoomed transform.
  SetDenCustomizeZoomLevel(DenCustomizeZoomLevel() + amount);
}

void PlayerCamera::Pan(float dx, float dy) {
  calls.push_back({"Pan", dx, dy});
  Engine::Camera* view = CachedCamera();
  ITouchManager* touch = ITouchManager::instance();
  if (!view || !touch || !targetDenCustomizeCameraTransform) return;
  Engine::Transform* lens = view->transform();
  const Quaternion kept = lens->rotation();
  // Both rays are cast with the heading taken out and the pitch kept, so the difference of the
  // hits reads as right (x) and forward (z) of the view. The real rotation goes back before
  // anything else happens.
  lens->SetRotation(Quaternion::Euler(kept.eulerAngles().x, 0, 0));
  Engine::RaycastHit a, b;
  const Engine::Vector2 from = touch->PreviousTouchPos(), to = touch->CurrentTouchPos();
  const int32_t mask = GetLayer::TouchCollisionPanZoom(true);
  const bool hitA = Engine::Physics::Raycast(view->ScreenPointToRay({from.x, from.y, 0}), a, Engine::Physics::kInfinity, mask);
  const bool hitB = Engine::Physics::Raycast(view->ScreenPointToRay({to.x, to.y, 0}), b, Engine::Physics::kInfinity, mask);
  lens->SetRotation(kept);
  if (hitA && hitB) {
    // Negated so that the ground follows the finger: hits at x = 2 and then x = 3 move the focus
    // by -1 along the pan's right axis. If either ray misses, the focus stays.
    _panVelocity = {-(b.point.x - a.point.x), -(b.point.z - a.point.z)};
    Engine::Transform* pan = PanTransform();
    targetDenCustomizeCameraTransform->SetPosition(targetDenCustomizeCameraTransform->position() +
                                                   pan->right() * _panVelocity.x + pan->forward() * _panVelocity.y);
    // Set after the move, so it applies to later pans and border drags.
    pan->SetRotation(lens->rotation());
  }
  _panVelocity = {};
}

void PlayerCamera::ProcessBorderDrag(float x, float y) {
  calls.push_back({"ProcessBorderDrag", x, y});
  _isPanning = isPanning = false;
  Engine::Camera* view = CachedCamera();
  if (!view || !targetDenCustomizeCameraTransform) return;
  const Vector3 v = view->ScreenToViewportPoint({x, y, 0});
  const float step = kBorderPanSpeed * Engine::Time::deltaTime();
  // Only the outer quarters of the screen scroll, each axis by itself, so a corner moves
  // diagonally. At viewport x = 0.9 and 0.02 s the step is 0.2; the bounds hold a long frame to 1
  // per axis.
  if (v.x >= 0.75f) _panVelocity.x = std::min(_panVelocity.x + step, 1.0f);
  else if (v.x <= 0.25f) _panVelocity.x = std::max(_panVelocity.x - step, -1.0f);
  if (v.y >= 0.75f) _panVelocity.y = std::min(_panVelocity.y + step, 1.0f);
  else if (v.y <= 0.25f) _panVelocity.y = std::max(_panVelocity.y - step, -1.0f);
  Engine::Transform* pan = PanTransform();
  targetDenCustomizeCameraTransform->SetPosition(targetDenCustomizeCameraTransform->position() +
                                                 pan->right() * _panVelocity.x + pan->forward() * _panVelocity.y);
  // Cleared so that the step does not build up from call to call.
  _panVelocity = {};
}
