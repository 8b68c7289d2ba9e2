#pragma once
// The layer of games played in a room with the player's own avatar. The spawn point is chosen
// once per game: a random entry of `randomSpawnPoints` when it is set, else `_defaultSpawnPoint`.
// `InitializePlayerAvatar` scatters it (x in [-2, 2], z in [-1, 1]), puts it on the navigation
// mesh within 50 units (area mask 1; nothing found: the scattered point is kept and logged),
// moves the spawn transform there (so each call starts from the last result), waits for the
// level, creates a missing local avatar by the game's kind (the maze run "48330", the ice cavern
// and the tower defense "76522" facing the spawn's yaw, others "22086"; the random faces a whole
// degree in [140, 240)), teleports it to the spawn, and, when the level's camera mode is
// `GameControlled` and `_gameCamera` is set, takes over that camera's view. The player camera's
// near plane, far plane and field of view go back on `ExitGame` and also when the game is
// destroyed without it. Without any spawn point the routine logs an error and ends.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "minigames/framework/MiniGameBase.h"
#include "minigames/framework/MiniGameBaseTyped.h"

namespace Engine {
class Camera;
class Transform;
}  // namespace Engine

namespace MiniGames {

// The room game a world game is, for the avatars it makes.
enum class WorldGameKind : int32_t { Other = 0, MazeRun = 1, IceCavern = 2, CoopTowerDefense = 3 };

// What every world game shares, below the typed layer.
class WorldGameCore : public ::MiniGameBase {
 public:
  WorldGameCore() = default;
  WorldGameCore(const WorldGameCore& other);

  // Set on the scene object.
  Engine::Ref<Engine::Transform> _defaultSpawnPoint;
  std::vector<Engine::Ref<Engine::Transform>> randomSpawnPoints;
  Engine::Ref<Engine::Camera> _gameCamera;
  bool _miniGameWorldUsesNavMesh = false;

  Engine::Transform* spawnPoint();
  Engine::Routine InitializePlayerAvatar(std::function<void()> onComplete = nullptr);
  void MStart() override;
  void MOnDestroy() override;
  void ExitGame() override;

  // The live world game's kind (`Other` without one).
  static WorldGameKind RunningKind();
  virtual WorldGameKind Kind() const { return WorldGameKind::Other; }
  bool ResetCamera() const { return _resetCamera; }
  float OrigNearClip() const { return _origNearClip; }
  float OrigFarClip() const { return _origFarClip; }
  float OrigFieldOfView() const { return _origFieldOfView; }

 private:
  void PlaceSpawnPoint(Engine::Transform* spawn) const;
  void CreateLocalAvatar(Engine::Transform* spawn) const;
  void TakeOverCamera();
  void RestoreCamera();
  void StartThirdPersonControls();

  Engine::Ref<Engine::Transform> _spawnPoint;
  float _origNearClip = 0, _origFarClip = 0, _origFieldOfView = 0;
  bool _resetCamera = false;
};

template <class TGame, class TData>
class WorldGameBase : public MiniGameBase<TGame, TData, WorldGameCore> {
 public:
  WorldGameBase() = default;
  WorldGameBase(const WorldGameBase& other) = default;
};

}  // namespace MiniGames
