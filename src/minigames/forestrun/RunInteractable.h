#pragma once
// A forest run's puzzle object, least form: the touch kind's road. Set up from its record, it
// links the spawned objectives it releases and hides them. Taps within the approach range (the
// squared distance against `approachRange` itself) count towards `tapsRequired`; a tap from
// farther walks the avatar there, and arriving within `movingToInteractableResetTime` seconds
// taps it once. The use is reported once; when the game hands it to a player (`SetFromServer`)
// the interactable shows its used groups, shows its objectives and hands each to that player,
// whose client reports it. A social interactable never opens by tapping, and its emote and action
// requirement, the rock, the darkening, animations and the podium and relic kinds are not built.
//
// `RunInteractableController` makes one pass per frame over the registered interactables after
// the run started: the range flags and the touch target and collider within `touchableRange`.
#include <cstdint>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Routine.h"
#include "minigames/forestrun/RunObject.h"

class Touchable;

namespace Engine {
class BoxCollider;
class GameObject;
}  // namespace Engine

namespace MiniGames::MazeRunner {

class RunInteractable : public RunObject {
  KVRT_TYPE(RunInteractable, RunObject, "MiniGames.MazeRunner.RunInteractable")
  KVRT_MEMBERS(RunInteractable)

 public:
  struct Data {
    bool isTouched = false;
    bool inRange = false;
    bool inApproachRange = false;
    bool opened = false;
    int32_t timesTapped = 0;
    float movingToInteractableResetTimer = 0;
  };

  RunInteractable() = default;
  RunInteractable(const RunInteractable& other);

  Data data;
  EInteractableType interactableType = EInteractableType::NONE;
  int32_t tapsRequired = 1;
  float approachRange = 10;
  float touchableRange = 20;
  float movingToInteractableResetTime = 5;
  bool baseInteractable = true;
  bool hideNotInteractedOnClick = true;
  Engine::Ref<Engine::GameObject> spawnOnClick;
  float spawnLifetime = 3;
  Engine::Ref<Engine::GameObject> groupInteracted, groupNotInteracted, groupFxInteracted;
  std::vector<Engine::Ref<Engine::GameObject>> offWhenInteractedNetworkPlayer;
  Engine::Ref<Engine::GameObject> imageBillboard;
  Engine::Ref<Touchable> touchable;
  Engine::Ref<Engine::BoxCollider> boxCollider;

  // The player who used it; -1 while nobody has.
  int32_t runPlayerTriggered() const { return _runPlayerTriggered; }
  bool detected() const { return _detected; }
  bool usedLocally() const { return _local; }
  const std::vector<Engine::Ref<RunObjective>>& linkedRunObjectives() const { return _linkedRunObjectives; }

  void MStart() override;
  void MOnDestroy() override;
  void Setup(const SpawnInfo& info) override;
  void TouchStart(Touchable* touched);
  void DoTouch();
  void Detected();
  virtual void OnTapped() {}
  void SetFromServer(int32_t playerId);
  virtual void SetInteracted(bool used);
  void SetInteractedNonLocalPlayer();
  void SpawnObjectives();

 private:
  static Engine::Routine RemoveAfter(Engine::Ref<Engine::GameObject> spawned, float seconds);

  int32_t _runPlayerTriggered = -1;
  std::vector<Engine::Ref<RunObjective>> _linkedRunObjectives;
  bool _local = false;
  bool _detected = false;
};

class RunInteractableController : public ManagedBehaviour {
  KVRT_TYPE(RunInteractableController, ManagedBehaviour, "MiniGames.MazeRunner.RunInteractableController")

 public:
  RunInteractableController() = default;
  RunInteractableController(const RunInteractableController& other) : ManagedBehaviour(other) {}
  ~RunInteractableController() override;

  static RunInteractableController* instance() { return _instance; }
  // The controller, made on a new scene object "RunInteractableController" when there is none.
  static RunInteractableController* CreateInstance();
  static void Add(RunInteractable* interactable);
  static void Remove(RunInteractable* interactable);

  std::vector<Engine::Ref<RunInteractable>> runInteractables;

  void MUpdate() override;
  // One pass over the registered interactables (the frame's step).
  void Pass();

 private:
  inline static RunInteractableController* _instance = nullptr;
};

}  // namespace MiniGames::MazeRunner
