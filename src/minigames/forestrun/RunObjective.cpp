/*
 * Takes an objective from lying on the ground to hanging on its carrier. It is noticed either by
 * distance in `MUpdate` or through `FromInteractable`; both lead to `Detected`, which tells the
 * game only if the local player is the one collecting. `SetFromServer` starts the flight and does
 * not need `Detected` first, so an objective taken by another player flies on this client too. The
 * flags `detected`, `fromInteractable` and `isTouched` each end the distance check for good, as
 * nothing here sets them back.
 */
#include <string>

#include "actors/ActorBase.h"
#include "actors/Avatar_Local.h"
#include "core/logging/Dbg.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/NavMeshAgent.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "minigames/forestrun/MazeRunnerAudio.h"
#include "minigames/forestrun/MazeRunnerGame.h"
#include "minigames/forestrun/RunObject.h"
#include "minigames/forestrun/RunPlayerLogic.h"
#include "util/InvariantNumber.h"

namespace MiniGames::MazeRunner {

namespace {

std::string ObjectivePoint(Engine::Vector3 v) {
  return "(" + Invariant::ToString(v.x, "F2") + ", " + Invariant::ToString(v.y, "F2") + ", " +
         Invariant::ToString(v.z, "F2") + ")";
}

int32_t ObjectiveIndex(const RunObjective& objective) {
  return objective.spawnInfo() ? objective.spawnInfo()->index : -1;
}

// Gives null when there is no game, no such player, or no avatar for that player, so callers need
// a single test.
ActorBase* ObjectiveCarrier(int32_t playerId) {
  MazeRunnerGame* game = MazeRunnerGame::instance();
  MazeRunnerGame::RunPlayer* player = game ? game->GetRunPlayer(playerId) : nullptr;
  return player ? player->actorBase.get() : nullptr;
}

}  // namespace

Engine::MemberTable RunObjective::MakeMemberTable() {
  using O = RunObjective;
  return Engine::MemberTableBuilder<O>("MiniGames.MazeRunner.RunObjective")
      .Field("_attachDistance", &O::_attachDistance)
      .Field("_newPointDistance", &O::_newPointDistance)
      .Field("magnetDisable", &O::magnetDisable)
      .Field("groupFxInteracted", &O::groupFxInteracted)
      .Field("detachFXOnInteracted", &O::detachFXOnInteracted)
      .Field("attachOffset", &O::attachOffset)
      .Field("grpAttachedToPlayer", &O::grpAttachedToPlayer)
      .Field("grpNotAttachedToPlayer", &O::grpNotAttachedToPlayer)
      .Field("navAgent", &O::navAgent)
      .Build();
}

KVRT_BUNDLE_COMPONENT(RunObjective);

// Copies the fields of the member table only; pickup flags and player ids start at their defaults,
// so a copy can be collected anew.
RunObjective::RunObjective(const RunObjective& other)
    : RunObject(other),
      _attachDistance(other._attachDistance),
      _newPointDistance(other._newPointDistance),
      magnetDisable(other.magnetDisable),
      groupFxInteracted(other.groupFxInteracted),
      detachFXOnInteracted(other.detachFXOnInteracted),
      attachOffset(other.attachOffset),
      grpAttachedToPlayer(other.grpAttachedToPlayer),
      grpNotAttachedToPlayer(other.grpNotAttachedToPlayer),
      navAgent(other.navAgent) {}

void RunObjective::Setup(const SpawnInfo& info) {
  RunObject::Setup(info);
  _collected = false;
  if (grpNotAttachedToPlayer) grpNotAttachedToPlayer->SetActive(true);
  gameObject()->SetName("RunObjective " + Invariant::ToString(info.index) + " = " + ObjectivePoint(info.position));
}

void RunObjective::MUpdate() {
  RunObject::MUpdate();
  if (isTouched || detected || fromInteractable || !MazeRunnerGame::runStarted()) return;
  const Avatar_Local* local = Avatar_Local::instance();
  MazeRunnerGame* game = MazeRunnerGame::instance();
  if (!local || !game) return;
  const float d2 = Engine::Vector3::SqrMagnitude(local->transform()->position() - transform()->position());
  // A default pickup distance gives 7 m, while `magnetDisable` shrinks it to the root of 10, about
  // 3.16 m.
  if (d2 <= (magnetDisable ? kMagnetDisablePickupSqr : game->pickupDistanceSqr())) Detected(game->localPlayerId());
}

void RunObjective::Detected(int32_t playerId) {
  if (!MazeRunnerGame::runStarted()) return;
  if (detected) {
    Dbg::LogError("Already detected " + Invariant::ToString(ObjectiveIndex(*this)));
    return;
  }
  // Set before the game is told, so a call that comes back here during the report is stopped by
  // the test above.
  detected = true;
  MazeRunnerGame* game = MazeRunnerGame::instance();
  holderIsLocal = game && playerId == game->localPlayerId();
  if (groupFxInteracted) {
    // Detached with its world position kept, the effect stays at the pickup place instead of
    // flying off with the objective. For another player's pickup it stays attached and is turned
    // off.
    if (holderIsLocal && detachFXOnInteracted) groupFxInteracted->transform()->SetParent(nullptr, true);
    groupFxInteracted->SetActive(holderIsLocal);
  }
  if (holderIsLocal && game) game->RunObjective(this);
}

void RunObjective::FromInteractable(int32_t playerId) {
  if (fromInteractable) return;
  // Marks the objective as released by an interactable, which stops the distance check in
  // `MUpdate` from reporting it a second time.
  fromInteractable = true;
  Detected(playerId);
}

void RunObjective::SetFromServer(int32_t playerId) {
  if (!MazeRunnerGame::runStarted() || isTouched) return;
  runPlayerParentId = playerId;
  // Must be set before the coroutine starts, because `MagnetToPlayer` finds its carrier through
  // this id.
  attachedRunPlayerId = playerId;
  pickedup = true;
  // The agent is switched off so that the coroutine alone moves the objective.
  if (navAgent) navAgent->SetEnabled(false);
  if (!gameObject()->activeInHierarchy())
    Dbg::LogError("Object is not active to collect: " + Invariant::ToString(ObjectiveIndex(*this)));
  StartCoroutine(MagnetToPlayer(Engine::Ref<RunObjective>(this)));
  isTouched = true;
}

void RunObjective::PlaySound(const char* cue) const {
  if (holderIsLocal) MazeRunnerAudio::Play(cue);
}

// Works in the carrier's local space, so the target moves with the avatar and the flight can't
// fall behind a running player. At 15 m/s and a frame of 1/60 s a step is 0.25. Returns true once
// the rest is less than `within`.
bool RunObjective::MoveTowardsAttach(RunObjective& self, float within) {
  Engine::Transform* at = self.transform();
  at->SetLocalPosition(Engine::Vector3::MoveTowards(at->localPosition(), self.attachOffset,
                                                     kMagnetSpeed * Engine::Time::deltaTime()));
  return Engine::Vector3::Distance(at->localPosition(), self.attachOffset) < within;
}

void RunObjective::Attached() {
  _collected = true;
  if (grpAttachedToPlayer) grpAttachedToPlayer->SetActive(true);
  if (grpNotAttachedToPlayer) grpNotAttachedToPlayer->SetActive(false);
  // The carrier is looked up again since the avatar may have changed or gone during the flight;
  // without one the objective still counts as collected.
  if (ActorBase* carrier = ObjectiveCarrier(attachedRunPlayerId))
    if (RunPlayerLogic* logic = carrier->GetComponent<RunPlayerLogic>()) logic->Attach(this);
}

Engine::Routine RunObjective::MagnetToPlayer(Engine::Ref<RunObjective> self) {
  ActorBase* carrier = ObjectiveCarrier(self->attachedRunPlayerId);
  if (!carrier) co_return;
  Engine::Ref<ActorBase> avatar(carrier);
  // Keeping the world position makes the flight start where the objective lies, while its local
  // position now measures the way to `attachOffset`.
  self->transform()->SetParent(carrier->transform(), true);
  self->PlaySound("sfxObjectiveMoveToPlayer");
  // The fly-in, then the attach phase, each a frame at a time; gone with the carrier.
  float within = self->_attachDistance;
  for (int phase = 0; phase < 2; ++phase) {
    while (self) {
      // Asked on each round because the avatar can vanish between frames; the objective then has
      // no one to go to and is destroyed.
      if (!avatar) {
        Engine::Object::Destroy(self->gameObject());
        co_return;
      }
      if (self->magnetDisable) {
        self->transform()->SetLocalPosition(self->attachOffset);
        self->Attached();
        co_return;
      }
      // The break skips the yield, so the second phase takes its first step in the same frame.
      // From 0.3 away with steps of 0.25, the first step leaves 0.05, under 0.2, and the next
      // reaches the target, so it attaches at once.
      if (MoveTowardsAttach(*self, within)) break;
      co_yield nullptr;
    }
    // The loop also ends when the objective itself is gone, and then neither the next phase nor
    // `Attached` may touch it.
    if (!self) co_return;
    within = self->_newPointDistance;
  }
  self->Attached();
}

}  // namespace MiniGames::MazeRunner
