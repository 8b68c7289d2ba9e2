#pragma once
// A chest, personal to the local player. Within the approach range (the squared distance against
// `approachRange` itself, about 3.16 m by default) a tap reports the opening; farther away the
// avatar walks to it and the opening is reported once it arrives within the approach range
// within `movingToInteractableResetTime` seconds. In a pack run a player without membership gets
// the "57073" notice on every tap and the chest stays closed. It opens when the game hands the
// opening back, and shrinks away 3 s later over 1 s.
#include <cstdint>

#include "engine/Routine.h"
#include "minigames/forestrun/RunObject.h"

namespace Engine {
class BoxCollider;
class GameObject;
}  // namespace Engine

namespace MiniGames::MazeRunner {

class RunChest : public RunObject {
  KVRT_TYPE(RunChest, RunObject, "MiniGames.MazeRunner.RunChest")
  KVRT_MEMBERS(RunChest)

 public:
  RunChest() = default;
  RunChest(const RunChest& other);

  bool isTouched = false;
  Engine::Ref<Engine::GameObject> treasureBurst;
  Engine::Ref<Engine::GameObject> groupInteracted, groupNotInteracted;
  float touchableRange = 20;
  Engine::Ref<Engine::BoxCollider> boxCollider;
  bool inRange = false;
  bool inApproachRange = false;
  float approachRange = 10;
  float movingToInteractableResetTime = 5;

  bool detected() const { return _detected; }
  float walkTimer() const { return _movingToInteractableResetTimer; }

  void Setup(const SpawnInfo& info) override;
  void MUpdate() override;
  void TouchStart();
  void DoTouch();
  virtual void OnTapped() {}
  virtual void Detected();
  void SetFromServer();
  virtual void SetInteracted(bool opened);

 private:
  static Engine::Routine Shrink(Engine::Ref<RunChest> self);

  bool _detected = false;
  float _movingToInteractableResetTimer = 0;
};

}  // namespace MiniGames::MazeRunner
