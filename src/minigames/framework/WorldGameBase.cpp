/*
 * Brings the local avatar into a world game and lends the player camera the game's own view.
 * InitializePlayerAvatar is a routine spread over many frames: it places the spawn point, waits
 * for the level, makes or reuses the avatar, teleports it and then sets up camera and controls.
 * The camera values saved by TakeOverCamera are put back by RestoreCamera, with `_resetCamera`
 * marking that there is something to put back. Through a hook set in MStart, the avatar manager
 * can ask which room game is running.
 */
#include "minigames/framework/WorldGameBase.h"

#include <string>

#include "actors/ActorMesh.h"
#include "actors/Actor_Mover_World.h"
#include "actors/Avatar_Local.h"
#include "core/logging/Dbg.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/NavMesh.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "util/InvariantNumber.h"
#include "actors/AvatarManager.h"
#include "world/LevelBase.h"
#include "world/PlayerCamera.h"
#include "world/RoomManager.h"
#include "actors/thirdperson/ThirdPersonControllerManager.h"
#include "actors/thirdperson/ThirdPersonSettings.h"

namespace MiniGames {

namespace {

constexpr float kWorldSpawnSearch = 50;
constexpr int kWorldSpawnAreaMask = 1;
// Counted in routine yields, one a frame: about half a second at 60 frames a second.
constexpr int kWorldJoystickDelayFrames = 30;

// A whole number of degrees in [140, 240) about the vertical axis.
Engine::Quaternion WorldGameRandomFacing() {
  return Engine::Quaternion::Euler({0, static_cast<float>(Engine::Random::Range(140, 240)), 0});
}

bool WorldGameLevelLoaded() {
  const RoomManager* rooms = RoomManager::instance();
  return rooms && rooms->IsLevelFinishedLoading;
}

// A missing avatar or mesh counts as not built, so the loop that polls this keeps waiting through
// those stages too.
bool WorldGameAvatarBuilt() {
  Avatar_Local* local = Avatar_Local::instance();
  ActorMesh* mesh = local ? local->Mesh() : nullptr;
  return mesh && mesh->finishedBuildingAccessories;
}

// Looks up the running game at the moment of the call, so the hook needs no game pointer of its
// own and gives `None` when no world game is live.
AvatarManager::RoomGame WorldGameRoomGame() {
  switch (WorldGameCore::RunningKind()) {
    case WorldGameKind::MazeRun: return AvatarManager::RoomGame::MazeRun;
    case WorldGameKind::IceCavern: return AvatarManager::RoomGame::IceCavern;
    case WorldGameKind::CoopTowerDefense: return AvatarManager::RoomGame::CoopTowerDefense;
    case WorldGameKind::Other: break;
  }
  return AvatarManager::RoomGame::None;
}

}  // namespace

// Copies the scene settings but not the run state: the copy chooses its own spawn point, and its
// `_resetCamera` stays false, so it does not restore camera values it has not saved.
WorldGameCore::WorldGameCore(const WorldGameCore& other)
    : ::MiniGameBase(other),
      _defaultSpawnPoint(other._defaultSpawnPoint),
      randomSpawnPoints(other.randomSpawnPoints),
      _gameCamera(other._gameCamera),
      _miniGameWorldUsesNavMesh(other._miniGameWorldUsesNavMesh) {}

// The cast gives null both when no game is live and when the live game is not a world game; both
// cases end as `Other`.
WorldGameKind WorldGameCore::RunningKind() {
  const auto* game = dynamic_cast<const WorldGameCore*>(::MiniGameBase::baseInstance);
  return game ? game->Kind() : WorldGameKind::Other;
}

void WorldGameCore::MStart() {
  ::MiniGameBase::MStart();
  AvatarManager::runningRoomGame = &WorldGameRoomGame;
}

void WorldGameCore::MOnDestroy() {
  RestoreCamera();  // also when the game ends without ExitGame
  ::MiniGameBase::MOnDestroy();
}

void WorldGameCore::ExitGame() {
  RestoreCamera();
  ::MiniGameBase::ExitGame();
}

// Keeps the first choice in `_spawnPoint`, so later calls return the same transform. A null random
// entry falls back to the default. When neither exists nothing is kept, and the next call chooses
// again.
Engine::Transform* WorldGameCore::spawnPoint() {
  if (_spawnPoint) return _spawnPoint.get();
  Engine::Transform* chosen = _defaultSpawnPoint.get();
  if (!randomSpawnPoints.empty()) {
    // The upper bound is exclusive: three entries give index 0, 1 or 2.
    const int index = Engine::Random::Range(0, static_cast<int>(randomSpawnPoints.size()));
    if (Engine::Transform* entry = randomSpawnPoints[static_cast<size_t>(index)].get()) chosen = entry;
  }
  _spawnPoint = chosen;
  return chosen;
}

// Scatters in the horizontal plane, leaving the height to the navigation mesh when one is used. A
// spawn at x 10, z 5 lands between 8 and 12 in x and between 4 and 6 in z before the mesh lookup.
void WorldGameCore::PlaceSpawnPoint(Engine::Transform* spawn) const {
  Engine::Vector3 at = spawn->position();
  at.x += Engine::Random::Range(-2.0f, 2.0f);
  at.z += Engine::Random::Range(-1.0f, 1.0f);
  if (_miniGameWorldUsesNavMesh) {
    Engine::NavMeshHit hit;
    if (Engine::NavMesh::SamplePosition(at, hit, kWorldSpawnSearch, kWorldSpawnAreaMask))
      at = hit.position;
    else
      Dbg::LogWarning("#MiniGame# No navigation point within 50 units of the spawn point (" + Invariant::ToString(at.x) +
                      ", " + Invariant::ToString(at.z) + "); the avatar stands where it was scattered");
  }
  spawn->SetPosition(at);
}

void WorldGameCore::CreateLocalAvatar(Engine::Transform* spawn) const {
  switch (Kind()) {
    case WorldGameKind::MazeRun:
      AvatarManager::CreateLocal(spawn->position(), WorldGameRandomFacing(), "48330");
      break;
    case WorldGameKind::IceCavern:
    case WorldGameKind::CoopTowerDefense:
      // Takes the yaw alone, so a tilted spawn transform does not tilt the avatar.
      AvatarManager::CreateLocal(spawn->position(), Engine::Quaternion::Euler({0, spawn->eulerAngles().y, 0}),
                                 "76522");
      break;
    case WorldGameKind::Other:
      AvatarManager::CreateLocal(spawn->position(), WorldGameRandomFacing(), "22086");
      break;
  }
}

// `onComplete` runs only when the routine reaches its end; a missing spawn point, or a game or
// spawn lost during the level or avatar wait, ends it without the call.
Engine::Routine WorldGameCore::InitializePlayerAvatar(std::function<void()> onComplete) {
  // The game and its spawn transform can be destroyed while the routine is suspended. Both are
  // held as references and tested again after the waits, before they are used.
  Engine::Ref<WorldGameCore> self(this);
  Engine::Ref<Engine::Transform> spawn(spawnPoint());
  if (!spawn) {
    Dbg::LogError("#MiniGame# " + miniGameID + " has no spawn point: the avatar cannot be placed");
    co_return;
  }
  PlaceSpawnPoint(spawn.get());
  while (!WorldGameLevelLoaded()) co_yield nullptr;
  if (!self || !spawn) co_return;
  // An avatar that is already there is reused and goes straight to the teleport.
  if (!Avatar_Local::instance()) {
    self->CreateLocalAvatar(spawn.get());
    if (PlayerCamera* camera = PlayerCamera::instance()) camera->SnapVirtualCameraToCurrentTarget();
    while (!WorldGameAvatarBuilt()) co_yield nullptr;
    if (!self || !spawn) co_return;
  }
  if (Avatar_Local* local = Avatar_Local::instance()) {
    local->Teleport(spawn.get(), nullptr, false);
    if (Actor_Mover_World* mover = local->Mover()) mover->SetState(ActorMoverState::MoveInWorld);
  }
  const LevelBase* level = LevelBase::instance();
  if (level && level->defaultPlayerCameraMode == PlayerCameraMode::GameControlled && self->_gameCamera)
    self->TakeOverCamera();
  if (self->Kind() == WorldGameKind::MazeRun && ThirdPersonControllerManager::Exists() &&
      ThirdPersonSettings::EnabledInPackRuns()) {
    // The instance is fetched anew each frame, so the wait also ends if the manager disappears.
    while (ThirdPersonControllerManager::instance() && !ThirdPersonControllerManager::instance()->Initialized())
      co_yield nullptr;
    if (ThirdPersonControllerManager* controls = ThirdPersonControllerManager::instance()) {
      controls->EnableCameraControl();
      for (int i = 0; i < kWorldJoystickDelayFrames; ++i) co_yield nullptr;
      Avatar_Local* local = Avatar_Local::instance();
      Actor_Mover_World* mover = local ? local->Mover() : nullptr;
      // Fetched again because the manager may have gone during the delay; without an avatar mover
      // the joystick gets speed 0.
      if (ThirdPersonControllerManager* later = ThirdPersonControllerManager::instance())
        later->EnableJoystick(mover ? mover->navMaxSpeed : 0.0f);
    }
  }
  if (onComplete) onComplete();
}

// Needs `_gameCamera` set, which the caller checks. Without a player camera view it returns before
// changing anything, so `_resetCamera` stays false and no restore follows.
void WorldGameCore::TakeOverCamera() {
  PlayerCamera* player = PlayerCamera::instance();
  Engine::Camera* view = player ? player->CachedCamera() : nullptr;
  if (!view) return;
  player->SetMode(PlayerCameraMode::GameControlled);
  Engine::Transform* rig = player->transform();
  const Engine::Transform* from = _gameCamera->transform();
  rig->SetLocalPositionAndRotation(from->localPosition(), from->localRotation());
  rig->SetLocalScale(from->localScale());
  // The pose copied above is local to the parent, whose own offset would otherwise shift the view.
  if (Engine::Transform* parent = rig->parent()) parent->SetLocalPosition({});
  // Saved before the game camera's values overwrite them; RestoreCamera has no other source for
  // the originals.
  _origNearClip = view->nearClipPlane;
  _origFarClip = view->farClipPlane;
  _origFieldOfView = view->fieldOfView;
  view->nearClipPlane = _gameCamera->nearClipPlane;
  view->farClipPlane = _gameCamera->farClipPlane;
  view->fieldOfView = _gameCamera->fieldOfView;
  _gameCamera->SetEnabled(false);
  _resetCamera = true;
}

void WorldGameCore::RestoreCamera() {
  if (!_resetCamera) return;
  // Cleared first, so when ExitGame is followed by MOnDestroy the second call does nothing and
  // cannot overwrite later camera changes.
  _resetCamera = false;
  PlayerCamera* player = PlayerCamera::instance();
  Engine::Camera* view = player ? player->CachedCamera() : nullptr;
  if (!view) return;
  view->nearClipPlane = _origNearClip;
  view->farClipPlane = _origFarClip;
  view->fieldOfView = _origFieldOfView;
}

}  // namespace MiniGames
