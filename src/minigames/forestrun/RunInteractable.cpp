/*
 * Turns taps into one request to the game and, once the game names a player, into released
 * objectives. `TouchStart` either sends the avatar walking or goes on to `DoTouch`, which counts
 * taps and calls `Detected` when there are enough. Nothing visible changes until `SetFromServer`,
 * which switches the groups through `SetInteracted` and hands over the linked objectives. The
 * controller's `Pass` supplies the range flags that `TouchStart` relies on and finishes a tap that
 * was waiting for the avatar to arrive. `Setup` has to run after the objectives have been spawned,
 * because it looks them up in the game.
 */
#include "minigames/forestrun/RunInteractable.h"

#include <algorithm>
#include <string>

#include "actors/Avatar_Local.h"
#include "core/logging/Dbg.h"
#include "engine/BundleTypes.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "minigames/forestrun/MazeRunnerAudio.h"
#include "minigames/forestrun/MazeRunnerGame.h"
#include "util/InvariantNumber.h"
#include "world/Touchable.h"

namespace MiniGames::MazeRunner {

namespace {

void ShowGroup(Engine::GameObject* group, bool on) {
  if (group) group->SetActive(on);
}

}  // namespace

Engine::MemberTable RunInteractable::MakeMemberTable() {
  using C = RunInteractable;
  return Engine::MemberTableBuilder<C>("MiniGames.MazeRunner.RunInteractable")
      .Field("interactableType", &C::interactableType)
      .Field("tapsRequired", &C::tapsRequired)
      .Field("approachRange", &C::approachRange)
      .Field("touchableRange", &C::touchableRange)
      .Field("movingToInteractableResetTime", &C::movingToInteractableResetTime)
      .Field("baseInteractable", &C::baseInteractable)
      .Field("hideNotInteractedOnClick", &C::hideNotInteractedOnClick)
      .Field("spawnOnClick", &C::spawnOnClick)
      .Field("spawnLifetime", &C::spawnLifetime)
      .Field("groupInteracted", &C::groupInteracted)
      .Field("groupNotInteracted", &C::groupNotInteracted)
      .Field("groupFxInteracted", &C::groupFxInteracted)
      .Field("offWhenInteractedNetworkPlayer", &C::offWhenInteractedNetworkPlayer)
      .Field("imageBillboard", &C::imageBillboard)
      .Field("boxCollider", &C::boxCollider)
      .Method("TouchStart", &C::TouchStart)
      .Build();
}

KVRT_BUNDLE_COMPONENT(RunInteractable);

// Carries over the same fields as the member table. Tap state, the linked objectives and the
// triggering player start fresh in a copy, and `touchable` is looked up again in `MStart`.
RunInteractable::RunInteractable(const RunInteractable& other)
    : RunObject(other),
      interactableType(other.interactableType),
      tapsRequired(other.tapsRequired),
      approachRange(other.approachRange),
      touchableRange(other.touchableRange),
      movingToInteractableResetTime(other.movingToInteractableResetTime),
      baseInteractable(other.baseInteractable),
      hideNotInteractedOnClick(other.hideNotInteractedOnClick),
      spawnOnClick(other.spawnOnClick),
      spawnLifetime(other.spawnLifetime),
      groupInteracted(other.groupInteracted),
      groupNotInteracted(other.groupNotInteracted),
      groupFxInteracted(other.groupFxInteracted),
      offWhenInteractedNetworkPlayer(other.offWhenInteractedNetworkPlayer),
      imageBillboard(other.imageBillboard),
      boxCollider(other.boxCollider) {}

void RunInteractable::MStart() {
  RunObject::MStart();
  touchable = GetComponent<Touchable>();
  RunInteractableController::Add(this);
}

void RunInteractable::MOnDestroy() {
  RunInteractableController::Remove(this);
  RunObject::MOnDestroy();
}

void RunInteractable::Setup(const SpawnInfo& info) {
  RunObject::Setup(info);
  interactableType = info.interactableType;
  ShowGroup(imageBillboard.get(), interactableType == EInteractableType::SOCIAL);
  _linkedRunObjectives.clear();
  MazeRunnerGame* game = MazeRunnerGame::instance();
  for (const SpawnInfo& objective : info.objectiveSpawnInfos) {
    MazeRunner::RunObjective* found = game ? game->GetObjectiveByInfo(objective) : nullptr;
    if (!found) Dbg::LogError("NULL RunObjective " + Invariant::ToString(objective.index));
    // A missing objective still takes its slot as an empty reference, so the index logged by
    // `SpawnObjectives` matches the order in the record.
    _linkedRunObjectives.emplace_back(found);
  }
  // Comes last because it hides the objectives linked just above; run earlier, it would leave them
  // visible and open to pickup by distance.
  SetInteracted(false);
}

void RunInteractable::TouchStart(Touchable* /*touched*/) {
  if (!MazeRunnerGame::runStarted()) return;
  // The flag comes from the controller's last pass and starts out false, so a tap before the first
  // pass is treated as one from afar. The timer set here is what lets `Pass` complete the tap on
  // arrival.
  if (!data.inApproachRange) {
    if (Avatar_Local* local = Avatar_Local::instance()) local->NavigateToPos(transform()->position());
    data.movingToInteractableResetTimer = movingToInteractableResetTime;
    return;
  }
  if (interactableType != EInteractableType::SOCIAL) DoTouch();
}

void RunInteractable::DoTouch() {
  if (!MazeRunnerGame::runStarted()) return;
  // Cancels a pending walk, so that arriving later does not add a second tap.
  data.movingToInteractableResetTimer = 0;
  // The tap is counted before the comparison: with `tapsRequired` 3 the third tap opens it, and
  // with 1 or less the first does. Later taps still count and still reach `OnTapped`, but `opened`
  // keeps them from reporting again.
  if (++data.timesTapped >= tapsRequired && !data.opened) {
    data.opened = true;
    Detected();
  }
  OnTapped();
}

// Only asks the game; the look and the objectives stay unchanged until `SetFromServer`.
// `_detected` holds the request to one even if this is called from somewhere other than `DoTouch`.
void RunInteractable::Detected() {
  if (!MazeRunnerGame::runStarted() || _detected) return;
  _detected = true;
  if (MazeRunnerGame* game = MazeRunnerGame::instance()) game->RunInteractable(this);
}

// The first player handed in wins and later calls return at once. The player id and `_local` must
// both be set before `SetInteracted`, which reads them to choose the effects and to pass the
// objectives on.
void RunInteractable::SetFromServer(int32_t playerId) {
  if (data.isTouched) return;
  _runPlayerTriggered = playerId;
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  MazeRunnerGame* game = MazeRunnerGame::instance();
  _local = game && playerId == game->localPlayerId();
  if (_local) {
    if (baseInteractable) MazeRunnerAudio::Play("sfxInteractable");
    if (spawnOnClick) {
      Engine::GameObject* made = Engine::GameObject::Instantiate(*spawnOnClick);
      made->transform()->SetPositionAndRotation(transform()->position(), transform()->rotation());
      StartCoroutine(RemoveAfter(Engine::Ref<Engine::GameObject>(made), spawnLifetime));
    }
  }
  SetInteracted(true);
  data.isTouched = true;
}

// Holds the spawned object by `Ref`, so one that was destroyed during the wait is left alone.
Engine::Routine RunInteractable::RemoveAfter(Engine::Ref<Engine::GameObject> spawned, float seconds) {
  co_yield Engine::WaitForSeconds{seconds};
  if (spawned) Engine::Object::Destroy(spawned.get());
}

// Serves both states: `Setup` calls it with false to hide the objectives and accept touches,
// `SetFromServer` with true to do the reverse.
void RunInteractable::SetInteracted(bool used) {
  for (const Engine::Ref<RunObjective>& objective : _linkedRunObjectives)
    if (RunObjective* linked = objective.get()) linked->gameObject()->SetActive(used);
  ShowGroup(groupFxInteracted.get(), used && _local);
  ShowGroup(groupInteracted.get(), used);
  // The unused look stays on after use when `hideNotInteractedOnClick` is false, so both groups
  // can then be visible together.
  ShowGroup(groupNotInteracted.get(), !used || !hideNotInteractedOnClick);
  // Runs after the groups are switched, so an object in the network player's list ends up off even
  // if a line above has just turned it on.
  if (used) SetInteractedNonLocalPlayer();
  if (Touchable* touch = touchable.get()) touch->SetEnabled(!used);
  if (boxCollider) boxCollider->SetEnabled(!used);
  if (!used) return;
  SpawnObjectives();
  ShowGroup(imageBillboard.get(), false);
}

void RunInteractable::SetInteractedNonLocalPlayer() {
  if (_local) return;
  for (const Engine::Ref<Engine::GameObject>& object : offWhenInteractedNetworkPlayer) ShowGroup(object.get(), false);
}

void RunInteractable::SpawnObjectives() {
  for (size_t i = 0; i < _linkedRunObjectives.size(); ++i) {
    RunObjective* objective = _linkedRunObjectives[i].get();
    if (!objective) {
      Dbg::LogError("Bad _spawnedObjectives " + Invariant::ToString(static_cast<int32_t>(i)));
      continue;
    }
    objective->gameObject()->SetActive(true);
    // An object that is switched on itself is still inactive under an inactive parent. Such an
    // objective is logged and passed over, not handed to the player.
    if (!objective->gameObject()->activeInHierarchy()) {
      const SpawnInfo* info = objective->spawnInfo();
      Dbg::LogError("_linkedRunObjectives Object is not active to collect: " +
                    Invariant::ToString(info ? info->index : -1));
      continue;
    }
    objective->FromInteractable(_runPlayerTriggered);
  }
}

// --- the controller ---

RunInteractableController::~RunInteractableController() {
  // Only the registered controller clears the pointer; destroying another one, such as a copy,
  // leaves it in place.
  if (_instance == this) _instance = nullptr;
}

RunInteractableController* RunInteractableController::CreateInstance() {
  if (!_instance) _instance = Engine::GameObject::Create("RunInteractableController")->AddComponent<RunInteractableController>();
  return _instance;
}

void RunInteractableController::Add(RunInteractable* interactable) {
  RunInteractableController* controller = CreateInstance();
  // Registering twice has no effect, so an interactable is handled once in a pass.
  for (const Engine::Ref<RunInteractable>& known : controller->runInteractables)
    if (known.get() == interactable) return;
  controller->runInteractables.emplace_back(interactable);
}

void RunInteractableController::Remove(RunInteractable* interactable) {
  // Does not create a controller just to remove something from it. The erase below also drops
  // references whose objects are already gone.
  if (!_instance) return;
  auto& list = _instance->runInteractables;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const Engine::Ref<RunInteractable>& known) { return !known || known.get() == interactable; }),
             list.end());
}

void RunInteractableController::MUpdate() { Pass(); }

void RunInteractableController::Pass() {
  MazeRunnerGame* game = MazeRunnerGame::instance();
  Avatar_Local* local = Avatar_Local::instance();
  if (!MazeRunnerGame::runStarted() || !game || !local || runInteractables.empty()) return;
  const Engine::Vector3 avatar = local->transform()->position();
  const float pickup = game->pickupDistanceSqr();
  // By index: a tap inside the pass may add to the list.
  for (size_t i = 0; i < runInteractables.size(); ++i) {
    RunInteractable* interactable = runInteractables[i].get();
    // Used interactables are left out, or the lines below would switch their touch target and
    // collider back on after `SetInteracted` turned them off.
    if (!interactable || interactable->data.isTouched || interactable->runPlayerTriggered() != -1) continue;
    const float d2 = Engine::Vector3::SqrMagnitude(avatar - interactable->transform()->position());
    RunInteractable::Data& state = interactable->data;
    // The two ranges are scaled differently: `approachRange` 10 is met at about 3.16 m, while
    // `touchableRange` 20 is squared to 400 and reaches 20 m.
    state.inApproachRange = d2 <= interactable->approachRange;
    state.inRange = d2 <= pickup;
    const bool touchable = d2 < interactable->touchableRange * interactable->touchableRange;
    if (Touchable* touch = interactable->touchable.get()) touch->SetEnabled(touchable);
    if (interactable->boxCollider) interactable->boxCollider->SetEnabled(touchable);
    if (state.movingToInteractableResetTimer <= 0) continue;
    // The timer is tested before it is reduced, so arriving in its last frame still counts: 0.01 s
    // left minus a frame of 0.016 s goes below zero, yet the tap goes through if the avatar is in
    // range.
    state.movingToInteractableResetTimer -= Engine::Time::deltaTime();
    if (!state.inApproachRange) continue;
    // Replaces the walk to the object's centre with a point one unit ahead, so the avatar ends its
    // walk here instead of pushing on into the object.
    local->NavigateToPos(avatar + local->transform()->forward());
    state.movingToInteractableResetTimer = 0;
    if (interactable->interactableType != EInteractableType::SOCIAL) interactable->DoTouch();
  }
}

}  // namespace MiniGames::MazeRunner
