/*
 * Turns taps on a chest into one opening report to the game, and plays the opening once the game
 * hands it back. `TouchStart` either reports at once or starts a walk whose timer `MUpdate` counts
 * down until the avatar arrives; both paths end in `Detected`. Two flags keep the phases apart:
 * `_detected` means reported, `isTouched` means opened through `SetFromServer`, and either one
 * stops the per-frame range checks. `Shrink` finally destroys the object.
 */
#include "minigames/forestrun/RunChest.h"

#include "actors/Avatar_Local.h"
#include "data/charts/LocalizationChartData.h"
#include "engine/BundleTypes.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "minigames/forestrun/MazeRunnerAudio.h"
#include "minigames/forestrun/MazeRunnerGame.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "ui/framework/KVRTWindowManager.h"

namespace MiniGames::MazeRunner {

namespace {

constexpr float kChestShrinkDelay = 3;
constexpr float kChestShrinkSeconds = 1;

void ChestShow(Engine::GameObject* group, bool on) {
  if (group) group->SetActive(on);
}

}  // namespace

Engine::MemberTable RunChest::MakeMemberTable() {
  using C = RunChest;
  return Engine::MemberTableBuilder<C>("MiniGames.MazeRunner.RunChest")
      .Field("treasureBurst", &C::treasureBurst)
      .Field("groupInteracted", &C::groupInteracted)
      .Field("groupNotInteracted", &C::groupNotInteracted)
      .Field("touchableRange", &C::touchableRange)
      .Field("boxCollider", &C::boxCollider)
      .Field("approachRange", &C::approachRange)
      .Field("movingToInteractableResetTime", &C::movingToInteractableResetTime)
      .Build();
}

KVRT_BUNDLE_COMPONENT(RunChest);

// The range flags, walk timer, `_detected` and `isTouched` are not copied, so a clone starts
// closed and unreported.
RunChest::RunChest(const RunChest& other)
    : RunObject(other),
      treasureBurst(other.treasureBurst),
      groupInteracted(other.groupInteracted),
      groupNotInteracted(other.groupNotInteracted),
      touchableRange(other.touchableRange),
      boxCollider(other.boxCollider),
      approachRange(other.approachRange),
      movingToInteractableResetTime(other.movingToInteractableResetTime) {}

void RunChest::Setup(const SpawnInfo& info) {
  RunObject::Setup(info);
  SetInteracted(false);
}

void RunChest::MUpdate() {
  RunObject::MUpdate();
  Avatar_Local* local = Avatar_Local::instance();
  MazeRunnerGame* game = MazeRunnerGame::instance();
  if (isTouched || _detected || !local || !game) return;
  const float d2 = Engine::Vector3::SqrMagnitude(local->transform()->position() - transform()->position());
  inRange = d2 <= game->pickupDistanceSqr();
  inApproachRange = d2 <= approachRange;
  if (boxCollider) boxCollider->SetEnabled(d2 < touchableRange * touchableRange);
  if (_movingToInteractableResetTimer <= 0) return;
  // The arrival test comes after the subtraction, so arriving on the very frame the time runs out
  // still counts.
  _movingToInteractableResetTimer -= Engine::Time::deltaTime();
  if (!inApproachRange) return;
  local->NavigateToPos(local->transform()->position() + local->transform()->forward());
  // Cleared before `Detected`, because a refused opening leaves `_detected` false and a running
  // timer would queue the notice again on the next frames.
  _movingToInteractableResetTimer = 0;
  Detected();
}

void RunChest::TouchStart() {
  if (inApproachRange) {
    _movingToInteractableResetTimer = 0;
    Detected();
    return;
  }
  if (Avatar_Local* local = Avatar_Local::instance()) local->NavigateToPos(transform()->position());
  _movingToInteractableResetTimer = movingToInteractableResetTime;
}

void RunChest::DoTouch() {
  _movingToInteractableResetTimer = 0;
  Detected();
}

void RunChest::Detected() {
  if (_detected) return;
  MazeRunnerGame* game = MazeRunnerGame::instance();
  const std::shared_ptr<UserInfo> me = UserInfo::Me::User();
  // A missing user counts as a non-member, while a pet expedition skips the check.
  if (game && game->IsPackRun() && !(me && me->isMember())) {
    KVRTWindowManager::QueuePopupOK(LocalizationChartData::Get("57073"));
    return;
  }
  _detected = true;
  if (game) game->RunChest(this);
}

void RunChest::SetFromServer() {
  // A repeated echo stops here; otherwise the sound would replay and a second `Shrink` would run
  // on the same chest.
  if (isTouched) return;
  MazeRunnerAudio::Play("sfxChestOpened");
  SetInteracted(true);
  isTouched = true;
}

void RunChest::SetInteracted(bool opened) {
  if (boxCollider) boxCollider->SetEnabled(!opened);
  if (opened) {
    ChestShow(treasureBurst.get(), true);
    StartCoroutine(Shrink(Engine::Ref<RunChest>(this)));
  }
  ChestShow(groupInteracted.get(), opened);
  ChestShow(groupNotInteracted.get(), !opened);
}

Engine::Routine RunChest::Shrink(Engine::Ref<RunChest> self) {
  co_yield Engine::WaitForSeconds{kChestShrinkDelay};
  float elapsed = 0;
  while (self && elapsed < kChestShrinkSeconds) {
    elapsed += Engine::Time::deltaTime();
    Engine::Transform* at = self->transform();
    // Each step lerps from the scale already reached, so the chest shrinks faster than linearly:
    // with 0.25 s frames the fractions 0.25, 0.5, 0.75 and 1 leave 0.75, 0.375, about 0.09 and 0
    // of its size.
    at->SetLocalScale(Engine::Vector3::Lerp(at->localScale(), Engine::Vector3::zero(), elapsed / kChestShrinkSeconds));
    co_yield nullptr;
  }
  if (self) Engine::Object::Destroy(self->gameObject());
}

}  // namespace MiniGames::MazeRunner
