#pragma once
// The base of the scene objects a forest run spawns from its records: it keeps its record.
// `RunObjective` lies until the local avatar comes within the pickup distance (d² ≤ 49 with the
// default 7 m; with `magnetDisable` d² ≤ 10), reports the pickup and flies to its carrier only
// when the game hands it over (`SetFromServer`): 15 m/s to `attachOffset` on the carrier's
// avatar, attached within 0.05 (at once with `magnetDisable`); it is destroyed when the carrier's
// avatar is gone. Nothing reacts before the run has started.
#include <cstdint>

#include "core/ManagedBehaviour.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Routine.h"
#include "minigames/forestrun/SpawnInfo.h"

namespace Engine {
class GameObject;
class NavMeshAgent;
}  // namespace Engine

namespace MiniGames::MazeRunner {

class MazeRunnerGame;

class RunObject : public ManagedBehaviour {
  KVRT_TYPE(RunObject, ManagedBehaviour, "MiniGames.MazeRunner.RunObject")

 public:
  RunObject() = default;
  RunObject(const RunObject& other) : ManagedBehaviour(other) {}

  const SpawnInfo* spawnInfo() const { return hasSpawnInfo_ ? &spawnInfo_ : nullptr; }
  virtual void Setup(const SpawnInfo& info) {
    spawnInfo_ = info;
    hasSpawnInfo_ = true;
  }

 private:
  SpawnInfo spawnInfo_;
  bool hasSpawnInfo_ = false;
};

class RunObjective : public RunObject {
  KVRT_TYPE(RunObjective, RunObject, "MiniGames.MazeRunner.RunObjective")
  KVRT_MEMBERS(RunObjective)

 public:
  static constexpr float kMagnetSpeed = 15;
  static constexpr float kMagnetDisablePickupSqr = 10;

  RunObjective() = default;
  RunObjective(const RunObjective& other);

  bool isTouched = false;
  int32_t attachedRunPlayerId = -1;
  bool holderIsLocal = false;
  bool detected = false;
  float _attachDistance = 0.2f;
  float _newPointDistance = 0.05f;
  bool magnetDisable = false;
  bool fromInteractable = false;
  int32_t runPlayerParentId = -1;
  Engine::Ref<Engine::GameObject> groupFxInteracted;
  bool detachFXOnInteracted = false;
  Engine::Vector3 attachOffset{0, 0.5f, -1};
  bool _collected = false;
  Engine::Ref<Engine::GameObject> grpAttachedToPlayer, grpNotAttachedToPlayer;
  Engine::Ref<Engine::NavMeshAgent> navAgent;
  bool pickedup = false;

  void Setup(const SpawnInfo& info) override;
  void MUpdate() override;
  void Detected(int32_t playerId);
  void SetFromServer(int32_t playerId);
  void FromInteractable(int32_t playerId);
  void PlaySound(const char* cue) const;

 private:
  static Engine::Routine MagnetToPlayer(Engine::Ref<RunObjective> self);
  static bool MoveTowardsAttach(RunObjective& self, float within);
  void Attached();
};

}  // namespace MiniGames::MazeRunner
