/*
 * Runs one collectable item from its pop-in to its destruction. A tap and the expiry seen in the
 * per-frame update both end in `ShrinkAndDestroy`, where `shrinking_` lets just the first call
 * start the coroutine. `usePending_` and `replied_` then decide how long the shrunk object
 * lingers: a tapped item stays until a further `ShrinkAndDestroy` call sets `replied_` or the wait
 * runs out. `Setup` supplies the UUID, expiry and delay that the update, the tap and the registry
 * clean-up read.
 */
#include "world/level/RoomItemSpawn.h"

#include <algorithm>
#include <utility>

#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "data/charts/GlobalChartData.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/WidgetKit.h"
#include "util/core/CoreDateUtils.h"
#include "data/features/SocialEventDefs.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/requests/RoomXtHandler.h"
#include "core/CoreSceneBehaviourExtensions.h"
#include "world/level/RoomItemSpawnManager.h"
#include "world/Touchable.h"
#include "world/level/LevelTweens.h"

Engine::MemberTable RoomItemSpawn::MakeMemberTable() {
  return Engine::MemberTableBuilder<RoomItemSpawn>("RoomItemSpawn")
      .Field("groupFX", &RoomItemSpawn::groupFX)
      .Field("groupFXOnTouch", &RoomItemSpawn::groupFXOnTouch)
      .Field("groupExpiration", &RoomItemSpawn::groupExpiration)
      .Field("playReversed", &RoomItemSpawn::playReversed)
      .Field("textureExpiration", &RoomItemSpawn::textureExpiration)
      .Field("spawnDelay", &RoomItemSpawn::spawnDelay)
      .Field("audioOnTapped", &RoomItemSpawn::audioOnTapped)
      .Field("audioOnOpen", &RoomItemSpawn::audioOnOpen)
      .Field("audioOnSpawn", &RoomItemSpawn::audioOnSpawn)
      .Field("audioLoop", &RoomItemSpawn::audioLoop)
      .Field("creatorName", &RoomItemSpawn::creatorName)
      .Build();
}
KVRT_BUNDLE_COMPONENT(RoomItemSpawn);

// Copies the configured fields and leaves the per-item state (UUID, definition, expiry, flags,
// gathered touch targets) at its defaults, so a copy needs its own `Setup` and start.
RoomItemSpawn::RoomItemSpawn(const RoomItemSpawn& other)
    : ManagedBehaviour(other),
      groupFX(other.groupFX),
      groupFXOnTouch(other.groupFXOnTouch),
      groupExpiration(other.groupExpiration),
      clipToPlay(other.clipToPlay),
      playReversed(other.playReversed),
      textureExpiration(other.textureExpiration),
      spawnDelay(other.spawnDelay),
      audioOnTapped(other.audioOnTapped),
      audioOnOpen(other.audioOnOpen),
      audioOnSpawn(other.audioOnSpawn),
      audioLoop(other.audioLoop),
      creatorName(other.creatorName) {}

void RoomItemSpawn::Setup(std::string inUsername, std::string inUUID, std::shared_ptr<RoomObjectDef> inDef,
                          std::optional<DateTime> inExpiration, bool isMemberOnly, float inGiftDelay) {
  _def = std::move(inDef);
  creatorName = std::move(inUsername);
  _uuid = std::move(inUUID);
  _giftPopupDelay = inGiftDelay;
  _isMemberOnly = isMemberOnly;
  _expiration = inExpiration;
  // Invisible at scale 0 until it pops to its own scale after `spawnDelay`.
  const Engine::Vector3 scale = transform()->localScale();
  // The own scale has to be read before this line: read afterwards, it would be zero and the
  // pop-in would end invisible.
  transform()->SetLocalScale(Engine::Vector3());
  const Engine::Ref<RoomItemSpawn> self(this);
  Engine::TweenPtr popIn = LevelTweens::LocalScale(transform(), scale, 0);
  popIn->SetDelay(spawnDelay);
  popIn->callbacks().onComplete = [self] {
    // The delay may outlast the item or overlap its shrinking, and a vanishing item must not show
    // its countdown or start its loop.
    if (!self || self->shrinking_) return;
    if (Engine::GameObject* group = self->groupExpiration.get())
      group->SetActive(!self->_expiration || *self->_expiration != DateTime::MinValue());
    self->PlayAudio();
  };
}

void RoomItemSpawn::PlayAudio() {
  if (audioOnSpawn) audioOnSpawn->PlayAtPosition(transform()->position());
  if (audioLoop) audioLoop->PlayAtPosition(transform()->position(), kLoopDelaySeconds);
}

void RoomItemSpawn::MUpdate() {
  ManagedBehaviour::MUpdate();
  // The update keeps running while the object shrinks, so `expired_` makes the expiry a one-time
  // step.
  if (!_expiration || expired_) return;
  const double remaining = (*_expiration - CoreDateUtils::Now()).TotalSeconds();
  if (Engine::UITexture* fill = textureExpiration.get()) {
    // With 65 s left, a gift delay of 5 s and a lifetime of 120, the fill is 60 / 120 = 0.5; it
    // reaches 0 five seconds before the expiry. A missing or zero lifetime skips the division.
    const int32_t lifetime = GlobalChartData::GetIntWithDefID(kLifetimeGlobal, 0);
    if (lifetime > 0) fill->fillAmount = static_cast<float>((remaining - _giftPopupDelay) / lifetime);
  }
  if (remaining > 0) return;
  expired_ = true;
  Dbg::Log("#RoomItem# " + _uuid + " expired");
  if (Engine::GameObject* idle = groupFX.get()) idle->SetActive(true);
  for (const auto& touchable : _touchables)
    if (Touchable* t = touchable.get()) t->gameObject()->SetActive(false);
  ShrinkAndDestroy(0);
}

void RoomItemSpawn::MStart() {
  ManagedBehaviour::MStart();
  const Engine::Ref<RoomItemSpawn> self(this);
  for (Touchable* touchable : gameObject()->GetComponentsInChildren<Touchable>(true)) {
    _touchables.emplace_back(touchable);
    // The delegate holds a `Ref` and tests it on each tap, so a touch target may outlive the item.
    // The call is virtual and reaches a derived kind's own tap.
    touchable->AddTouchTapDelegate([self](Touchable* touched) {
      if (RoomItemSpawn* item = self.get(); item && item->isActiveAndEnabled()) item->OnTouched(touched);
    });
  }
}

void RoomItemSpawn::MOnDisable() {
  // An empty UUID means `Setup` has not run, as with a flower pick-up that the manager hides
  // first; there is no entry to drop.
  if (!_uuid.empty())
    if (RoomItemSpawnManager* manager = RoomItemSpawnManager::instance()) manager->RemoveItem(_uuid);
  ManagedBehaviour::MOnDisable();
}

void RoomItemSpawn::SetTouchTargets(bool enabled) {
  for (const auto& touchable : _touchables)
    if (Touchable* t = touchable.get()) t->SetEnabled(enabled);
}

void RoomItemSpawn::OnTouched(Touchable*) {
  const auto me = UserInfo::Me::User();
  if (_isMemberOnly && (!me || !me->isMember())) return;
  SetTouchTargets(false);
  Dbg::Log("#RoomItem# " + _uuid + " touched");
  // Must precede the animation call, which goes on to `ShrinkAndDestroy`: that reads this flag,
  // and without it the item would not wait for its reply.
  usePending_ = true;
  FindAndPlayTouchedAnimation();
  CoreSceneBehaviourExtensions::DoAfterWait(this, _giftPopupDelay,
                                            [uuid = _uuid] { RoomXtHandler::RequestRoomItemUse(uuid); });
}

void RoomItemSpawn::FindAndPlayTouchedAnimation() {
  if (Engine::GameObject* idle = groupFX.get()) idle->SetActive(false);
  if (Engine::GameObject* touched = groupFXOnTouch.get()) touched->SetActive(true);
  if (audioOnTapped) audioOnTapped->PlayAtPosition(transform()->position());
  if (audioOnOpen) audioOnOpen->PlayAtPosition(transform()->position());
  float delay = 0;
  Engine::Animation* animation = clipToPlay ? gameObject()->GetComponentInChildren<Engine::Animation>(true) : nullptr;
  if (animation) {
    animation->AddClip(clipToPlay);
    animation->Play(clipToPlay->name);
    if (Engine::AnimationState* state = animation->GetState(clipToPlay->name)) {
      // Played backwards, a 1.5 s clip starts at 1.5 with speed -1; started at 0 it would have
      // nothing left to play. The delay before shrinking is 1.5 s either way.
      state->speed = playReversed ? -1.0f : 1.0f;
      state->time = playReversed ? clipToPlay->length() : 0;
    }
    delay = clipToPlay->length();
  }
  ShrinkAndDestroy(delay);
}

void RoomItemSpawn::ShrinkAndDestroy(float inDelay) {
  SetTouchTargets(false);
  if (shrinking_) {
    // The use reply of a touched item: the shrink already ran or runs.
    replied_ = true;
    return;
  }
  shrinking_ = true;
  // Nobody awaits a reply for an untapped item, so it counts as answered and goes as soon as it
  // has shrunk.
  if (!usePending_) replied_ = true;
  StartCoroutine(Shrink(this, inDelay));
}

Engine::Routine RoomItemSpawn::Shrink(Engine::Ref<RoomItemSpawn> self, float inDelay) {
  if (inDelay > 0) co_yield Engine::WaitForSeconds{inDelay};
  if (!self) co_return;
  if (Engine::GameObject* idle = self->groupFX.get()) idle->SetActive(true);
  const Engine::Vector3 start = self->transform()->localScale();
  for (float elapsed = 0; elapsed < kShrinkSeconds;) {
    co_yield nullptr;
    if (!self) co_return;
    // The object can vanish during a yield, hence the test after each one. Halfway through, the
    // ease gives 0.875 and leaves 0.125 of the starting scale; the clamp makes a long last frame
    // land on exactly zero.
    elapsed += Engine::Time::deltaTime();
    const float left = 1 - Engine::EvaluateEase(Engine::Ease::OutCubic, std::min(elapsed / kShrinkSeconds, 1.0f));
    self->transform()->SetLocalScale(start * left);
  }
  for (float waited = 0; self && !self->replied_ && waited < kReplyWaitSeconds; waited += Engine::Time::deltaTime())
    co_yield nullptr;
  if (self) Engine::Object::Destroy(self->gameObject());
}
