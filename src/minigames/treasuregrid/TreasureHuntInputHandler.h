#pragma once
// The treasure grid's touch input, box queue and camera, least form: a finger or the primary
// button pressed over a box (a ray from `mainCamera`, else the main camera) interacts with it in
// the current mode; an opening box waits in `touchQueue` until the server has answered the one
// before (`InteractNext`); a press over a found chest taps it. `ignoreTouch` drops the rest of a press after a phantom. No drag
// opening, row or column lock, panning, zoom or hint following; `initializations` counts the
// game starts.
#include <cstdint>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class Camera;
}  // namespace Engine

namespace MiniGames::TreasureHunts {

class TreasureHuntLockBox;

class TreasureHuntInputHandler : public SceneBehaviour {
  KVRT_TYPE(TreasureHuntInputHandler, SceneBehaviour, "MiniGames.TreasureHunts.TreasureHuntInputHandler")
  KVRT_MEMBERS(TreasureHuntInputHandler)

 public:
  TreasureHuntInputHandler() = default;
  TreasureHuntInputHandler(const TreasureHuntInputHandler& other) : SceneBehaviour(other), mainCamera(other.mainCamera) {}

  Engine::Ref<Engine::Camera> mainCamera;
  bool ignoreTouch = false;
  bool flagMode = false;
  std::vector<Engine::Ref<TreasureHuntLockBox>> touchQueue;
  int32_t initializations = 0;

  bool InputEnabled() const { return _inputEnabled; }
  void SetInputEnabled(bool enabled) { _inputEnabled = enabled; }
  void Initialize();
  // A press on a box: flag mode flags it; else it is queued and opened when first in the queue.
  void TouchBox(TreasureHuntLockBox* box);
  void RemoveFromQueue(TreasureHuntLockBox* box);
  void InteractNext();
  void ClearQueue();

 protected:
  void Update() override;

 private:
  bool _inputEnabled = false;
  bool pressed_ = false;
};

}  // namespace MiniGames::TreasureHunts
