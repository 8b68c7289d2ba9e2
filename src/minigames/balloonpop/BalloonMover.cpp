/*
 * Moves a spawned balloon through the round and decides what is seen and heard when it leaves. A
 * local tap, the opponent's pop found by polling in `Update`, and a boundary volume all lead to
 * one exit, `PopBalloon`, which asks the game manager first, then picks cues and effect, then
 * destroys the object. `Setup` has to run before any of this, since it supplies the shared record,
 * the id and the manager reference.
 */
#include "minigames/balloonpop/BalloonMover.h"

#include <cmath>

#include "data/charts/MiniGameBalanceChartData.h"
#include "engine/Collider.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Random.h"
#include "engine/Rigidbody.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "minigames/balloonpop/PopNGameManager.h"
#include "minigames/balloonpop/PopNUIManager.h"

namespace MiniGames::PopN {

Engine::MemberTable BalloonInfo::MakeMemberTable() {
  return Engine::MemberTableBuilder<BalloonInfo>("MiniGames.PopN.BalloonInfo")
      .Field("balloonFrequency", &BalloonInfo::balloonFrequency)
      .Field("balloonMagnitude", &BalloonInfo::balloonMagnitude)
      .Field("balloonTimingOffset", &BalloonInfo::balloonTimingOffset)
      .Field("scoreValue", &BalloonInfo::scoreValue)
      .Field("scoreValueBonus", &BalloonInfo::scoreValueBonus)
      .Field("scoreValueBad", &BalloonInfo::scoreValueBad)
      .Build();
}

Engine::MemberTable BalloonMover::MakeMemberTable() {
  using B = BalloonMover;
  return Engine::MemberTableBuilder<B>("MiniGames.PopN.BalloonMover")
      .Field("balloonType", &B::balloonType)
      .Field("balloonBurstFX", &B::balloonBurstFX)
      .Field("balloonBurstFXNegative", &B::balloonBurstFXNegative)
      .Field("balloonBurstWrongFX", &B::balloonBurstWrongFX)
      .Build();
}
KVRT_BUNDLE_COMPONENT(BalloonMover);

namespace {

constexpr float kHalfPi = 1.5707964f;

// Looks at the collider's own object and not at its parents, so the collider has to sit beside the
// mover for a boundary to react.
BalloonMover* MoverOf(Engine::Collider* other) {
  return other && other->gameObject() ? other->gameObject()->GetComponent<BalloonMover>() : nullptr;
}

}  // namespace

void BalloonMover::Setup(const BalloonInfo& info, int32_t id, float value) {
  _balloonInfo = info;
  hasInfo_ = true;
  _balloonID = id;
  _axis = transform()->right();
  // Offset 1 and value 0.5 give a phase of 0.785 radians; value 1 gives a quarter turn.
  _timingOffset = info.balloonTimingOffset * value * kHalfPi;
  Engine::Rigidbody* body = gameObject()->GetComponent<Engine::Rigidbody>();
  if (!body) body = gameObject()->AddComponent<Engine::Rigidbody>();
  body->SetUseGravity(false);
  body->SetConstraints(Engine::RigidbodyConstraints::FreezePositionZ);
  _rb = body;
  game = PopNGameManager::instance();
}

void BalloonMover::Update() {
  if (!hasInfo_) return;
  PopNGameManager* live = game.get();
  if (!live || !live->IsRoundActive()) {
    PopBalloon(PoppedType::RemoveIt);
    return;
  }
  // Asking removes the id from the manager's set, so a true answer has to be acted on at once; a
  // second call would say false.
  if (live->NetworkPopped(_balloonID)) {
    PopBalloon(PoppedType::NetworkedPlayer);
    return;
  }
  const float low = MiniGameBalanceChartData::GetFloatWithDefID("28776", 4.0f);
  const float high = MiniGameBalanceChartData::GetFloatWithDefID("28774", 4.0f);
  // These draws use the process-wide generator but leave the round's tables alone, which were
  // filled in full at seeding.
  const float speed = Engine::Random::Range(low, high);
  const float dt = Engine::Time::deltaTime();
  const float sway = std::sin(Engine::Time::time() * _balloonInfo.balloonFrequency + _timingOffset);
  // Both terms are speeds scaled by the frame time: at 0.02 s, speed 4 lifts the balloon by 0.08,
  // and magnitude 1 at full sine adds 0.02 sideways.
  const Engine::Vector3 next = transform()->position() + transform()->up() * (dt * speed) +
                               _axis * (dt * _balloonInfo.balloonMagnitude * sway);
  if (Engine::Rigidbody* body = _rb.get())
    body->MovePosition(next);
  else
    transform()->SetPosition(next);
}

void BalloonMover::PopBalloon(PoppedType popped) {
  PopNGameManager* live = game.get();
  const bool active =
      live && live->OnBalloonPopped(balloonType, popped, popped == PoppedType::LocalPlayer ? _balloonID : -1);
  // `active` is true only with a live manager, so the local branch below can use `live` unchecked.
  // The other two kinds go on even after a false answer, which lets balloons clear away once the
  // round is over.
  if (popped == PoppedType::LocalPlayer && !active) return;
  if (popped == PoppedType::NetworkedPlayer) {
    Cue("pop");
    Burst(balloonType == BalloonType::Negative ? balloonBurstFXNegative : balloonBurstFX);
  } else if (popped == PoppedType::LocalPlayer) {
    Cue("pop");
    const int32_t slot = live->myPlayerIndex();
    // Slot 0 owns yellow and slot 1 purple, so slot 0 tapping a purple balloon gets the
    // wrong-colour cue and effect.
    if ((balloonType == BalloonType::Yellow && slot == 1) || (balloonType == BalloonType::Purple && slot == 0)) {
      Cue("wrong");
      Burst(balloonBurstWrongFX);
    } else if (balloonType == BalloonType::Negative) {
      Cue("pointLost");
      Burst(balloonBurstFXNegative);
    } else {
      Burst(balloonBurstFX);
    }
  }
  Cue("mineLoopStop");
  // An `Update` that still comes before the object is gone now returns at its first line.
  hasInfo_ = false;
  Engine::Object::Destroy(gameObject());
}

void BalloonMover::EnterScreen() {
  Cue("enter");
  if (balloonType == BalloonType::Negative) Cue("mineLoop");
}

void BalloonMover::ExitScreen() { Cue("mineLoopStop"); }

void BalloonMover::Burst(const Engine::Ref<Engine::GameObject>& effect) {
  const Engine::GameObject* source = effect.get();
  if (!source) return;
  Engine::GameObject* burst = Engine::GameObject::Instantiate(*source);
  burst->transform()->SetPositionAndRotation(transform()->position(), transform()->rotation());
}

// Silent without a manager or its UI, and so also before `Setup`, while `game` is empty.
void BalloonMover::Cue(const char* cue) const {
  if (PopNGameManager* live = game.get())
    if (PopNUIManager* ui = live->uiManager.get()) ui->Play(cue);
}

void DestroyByBoundary::OnTriggerEnter(Engine::Collider* other) {
  if (BalloonMover* balloon = MoverOf(other)) balloon->PopBalloon(PoppedType::RemoveIt);
}

void EnterScreenBoundary::OnTriggerEnter(Engine::Collider* other) {
  if (BalloonMover* balloon = MoverOf(other)) balloon->EnterScreen();
}

void ExitScreenBoundary::OnTriggerEnter(Engine::Collider* other) {
  if (BalloonMover* balloon = MoverOf(other)) balloon->ExitScreen();
}

}  // namespace MiniGames::PopN
