#pragma once
// A deposit: its zone (`detectDeposit` metres) reports a delivery when the local avatar enters
// it carrying at least one objective. The latch is set on entering even with nothing carried, so
// objectives picked up inside are delivered only after leaving and coming back. The loop cue
// plays within √2 × the zone. `Deposit` (from the game) counts the delivery and flies the
// carrier's shown objective in at `objectiveMovedSpeed`, to `objectMoveToOffsetY` above it.
#include <cstdint>

#include "engine/Routine.h"
#include "minigames/forestrun/RunObject.h"

namespace Engine {
class UILabel;
}

namespace MiniGames::MazeRunner {

class RunDeposit : public RunObject {
  KVRT_TYPE(RunDeposit, RunObject, "MiniGames.MazeRunner.RunDeposit")
  KVRT_MEMBERS(RunDeposit)

 public:
  RunDeposit() = default;
  RunDeposit(const RunDeposit& other);

  float objectiveMovedSpeed = 12;
  float objectMoveToOffsetY = 1;
  float detectDeposit = 25;
  Engine::Ref<Engine::UILabel> textCountOnDeposit;

  int32_t depositCount() const { return depositCount_; }
  int32_t oldDepositCount() const { return oldDepositCount_; }
  bool deposited() const { return _deposited; }

  void Setup(const SpawnInfo& info) override;
  void MUpdate() override;
  void Deposit(int32_t playerId, int32_t count);
  void PlayerToDeposit(int32_t playerId);
  void OnCollideWithDeposit(RunObjective* objective);
  virtual void OnDeposit();

 private:
  static Engine::Routine MagnetToDeposit(Engine::Ref<RunDeposit> self, int32_t playerId);

  int32_t depositCount_ = 0;
  int32_t oldDepositCount_ = 0;
  bool _deposited = false;
  bool _local = false;
  bool _playingAudio = false;
};

}  // namespace MiniGames::MazeRunner
