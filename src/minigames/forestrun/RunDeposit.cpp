/*
 * Splits a delivery into two halves. The frame check notices the local avatar in the zone and asks
 * the game; the counting and the flight begin when `Deposit` is called with a player and a count.
 * From there control runs through `PlayerToDeposit` into the `MagnetToDeposit` coroutine, whose
 * landing updates the label and destroys the objective. `Deposit` also sets `_local`, which
 * decides whether the delivery sounds are played on this client, so it has to run before the other
 * steps.
 */
#include "minigames/forestrun/RunDeposit.h"

#include "actors/ActorBase.h"
#include "actors/Avatar_Local.h"
#include "core/logging/Dbg.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "minigames/forestrun/MazeRunnerAudio.h"
#include "minigames/forestrun/MazeRunnerGame.h"
#include "minigames/forestrun/RunPlayerLogic.h"
#include "util/InvariantNumber.h"

namespace MiniGames::MazeRunner {

namespace {

constexpr float kDepositArrival = 0.1f;

}  // namespace

Engine::MemberTable RunDeposit::MakeMemberTable() {
  using D = RunDeposit;
  return Engine::MemberTableBuilder<D>("MiniGames.MazeRunner.RunDeposit")
      .Field("objectiveMovedSpeed", &D::objectiveMovedSpeed)
      .Field("objectMoveToOffsetY", &D::objectMoveToOffsetY)
      .Field("detectDeposit", &D::detectDeposit)
      .Field("textCountOnDeposit", &D::textCountOnDeposit)
      .Build();
}

KVRT_BUNDLE_COMPONENT(RunDeposit);

// Copies just the four fields of the member table, so a copy starts with zero counts, an open
// latch and no loop cue marked as playing.
RunDeposit::RunDeposit(const RunDeposit& other)
    : RunObject(other),
      objectiveMovedSpeed(other.objectiveMovedSpeed),
      objectMoveToOffsetY(other.objectMoveToOffsetY),
      detectDeposit(other.detectDeposit),
      textCountOnDeposit(other.textCountOnDeposit) {}

void RunDeposit::Setup(const SpawnInfo& info) {
  RunObject::Setup(info);
  if (textCountOnDeposit) textCountOnDeposit->gameObject()->SetActive(false);
}

void RunDeposit::MUpdate() {
  RunObject::MUpdate();
  const Avatar_Local* local = Avatar_Local::instance();
  MazeRunnerGame* game = MazeRunnerGame::instance();
  if (!local || !game) return;
  const float d2 = Engine::Vector3::SqrMagnitude(local->transform()->position() - transform()->position());
  const float zone = detectDeposit * detectDeposit;
  // Both sides are squared: with `detectDeposit` 25 the zone is 625 and the cue's limit 1250,
  // about 35.4 m. `_playingAudio` lets Play and Stop run on crossing that limit, not on every
  // frame.
  if (d2 < zone * 2 && !_playingAudio) {
    MazeRunnerAudio::Play("sfxDepositLoop");
    _playingAudio = true;
  } else if (d2 >= zone * 2 && _playingAudio) {
    MazeRunnerAudio::Stop("sfxDepositLoop");
    _playingAudio = false;
  }
  // Leaving the zone opens the latch again. The test stands after the cue's because the cue
  // reaches farther out than the zone and must still be handled there.
  if (d2 > zone) {
    _deposited = false;
    return;
  }
  if (_deposited) return;
  _deposited = true;
  if (game->localPlayerHeld() > 0) game->RunDeposit(this);
}

void RunDeposit::Deposit(int32_t playerId, int32_t count) {
  MazeRunnerGame* game = MazeRunnerGame::instance();
  _local = game && playerId == game->localPlayerId();
  depositCount_ += count;
  PlayerToDeposit(playerId);
}

void RunDeposit::PlayerToDeposit(int32_t playerId) {
  if (_local) MazeRunnerAudio::Play("sfxObjectiveDeposited");
  MazeRunnerGame* game = MazeRunnerGame::instance();
  const MazeRunnerGame::RunPlayer* player = game ? game->GetRunPlayer(playerId) : nullptr;
  // Without an attached objective there is nothing to fly in. `Deposit` has already added the
  // count, so it shows with the next landing.
  if (!player || !player->logic || !player->logic->attachedObjective) {
    Dbg::LogError("Bad RunObjective", player ? player->actorBase.get() : nullptr);
    return;
  }
  StartCoroutine(MagnetToDeposit(Engine::Ref<RunDeposit>(this), playerId));
  if (_local) MazeRunnerAudio::Play("sfxPlayerToDepositSpawn");
}

// Static and given a `Ref`, so that after each yield the loop can ask whether the deposit and the
// objective still exist before using them.
Engine::Routine RunDeposit::MagnetToDeposit(Engine::Ref<RunDeposit> self, int32_t playerId) {
  MazeRunnerGame* game = MazeRunnerGame::instance();
  const MazeRunnerGame::RunPlayer* player = game ? game->GetRunPlayer(playerId) : nullptr;
  RunPlayerLogic* logic = player ? player->logic.get() : nullptr;
  if (!logic) {
    Dbg::LogError("Logic is NULL");
    co_return;
  }
  if (!player->actorBase) {
    Dbg::LogError("actorBase is NULL");
    co_return;
  }
  Engine::Ref<RunObjective> objective = logic->attachedObjective;
  if (!objective) {
    Dbg::LogError("attachedObjective is NULL");
    co_return;
  }
  // The carrier lets go before the flight, so a further delivery can't pick the same objective
  // again.
  logic->attachedObjective = nullptr;
  Engine::Transform* flying = objective->transform();
  // Unparented, or the carrier's movement would drag it along during the flight.
  flying->SetParent(nullptr, true);
  flying->SetPosition(player->actorBase->transform()->position());
  const Engine::Vector3 target = self->transform()->position() + Engine::Vector3{0, self->objectMoveToOffsetY, 0};
  while (self && objective) {
    Engine::Transform* at = objective->transform();
    // At 12 m/s and a frame of 1/60 s a step is 0.2 m. MoveTowards stops at the target instead of
    // passing it, so a long frame can't jump over the arrival test.
    at->SetPosition(Engine::Vector3::MoveTowards(at->position(), target, self->objectiveMovedSpeed * Engine::Time::deltaTime()));
    if (Engine::Vector3::Distance(at->position(), target) < kDepositArrival) {
      self->OnCollideWithDeposit(objective.get());
      co_return;
    }
    co_yield nullptr;
  }
}

void RunDeposit::OnCollideWithDeposit(RunObjective* objective) {
  if (_local) MazeRunnerAudio::Play("sfxObjectiveCollected");
  OnDeposit();
  if (objective) Engine::Object::Destroy(objective->gameObject());
}

void RunDeposit::OnDeposit() {
  // Shows what was added since the last landing. If deliveries of 3 and 2 are both counted before
  // the first lands, that landing shows "+ 5" and the second leaves the label as it is.
  if (depositCount_ != oldDepositCount_ && textCountOnDeposit) {
    textCountOnDeposit->text = "+ " + Invariant::ToString(depositCount_ - oldDepositCount_);
    textCountOnDeposit->gameObject()->SetActive(true);
  }
  oldDepositCount_ = depositCount_;
}

}  // namespace MiniGames::MazeRunner
