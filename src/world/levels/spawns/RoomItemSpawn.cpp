/*
 * Carries a collectable item from its tap to its destruction while the server's answer is
 * outstanding. `OnTouched` marks the use as pending, starts the shrink and schedules the request;
 * a second `ShrinkAndDestroy` call is taken as the reply and releases the waiting coroutine. An
 * item shrunk without a tap awaits no reply and is destroyed as soon as the shrink ends.
 */
#include "world/levels/spawns/RoomItemSpawn.h"

#include <algorithm>
#include <utility>

#include "core/logging/Dbg.h"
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
#include "world/RoomItemSpawnManager.h"
#include "world/Touchable.h"

Engine::MemberTable RoomItemSpawn::MakeMemberTable() {
  return Engine::MemberTableBuilder<RoomItemSpawn>("RoomItemSpawn").Field("creatorName", &RoomItemSpawn::creatorName).Build();
}
KVRT_BUNDLE_COMPONENT(RoomItemSpawn);

// UUID, definition, expiration and touch state are not copied; a copy needs its own `Setup`.
RoomItemSpawn::RoomItemSpawn(const RoomItemSpawn& other)
    : ManagedBehaviour(other), clipToPlay(other.clipToPlay), creatorName(other.creatorName) {}

void RoomItemSpawn::Setup(std::string inUsername, std::string inUUID, std::shared_ptr<RoomObjectDef> inDef,
                          std::optional<DateTime> inExpiration, bool isMemberOnly, float inGiftDelay) {
  _def = std::move(inDef);
  creatorName = std::move(inUsername);
  _uuid = std::move(inUUID);
  _giftPopupDelay = inGiftDelay;
  _isMemberOnly = isMemberOnly;
  _expiration = inExpiration;
}

void RoomItemSpawn::MStart() {
  ManagedBehaviour::MStart();
  const Engine::Ref<RoomItemSpawn> self(this);
  for (Touchable* touchable : gameObject()->GetComponentsInChildren<Touchable>(true)) {
    _touchables.emplace_back(touchable);
    // The delegate may outlive the item, so it holds a checked reference, and it ignores taps
    // while the item is disabled.
    touchable->AddTouchTapDelegate([self](Touchable* touched) {
      if (RoomItemSpawn* item = self.get(); item && item->isActiveAndEnabled()) item->OnTouched(touched);
    });
  }
}

void RoomItemSpawn::MOnDisable() {
  // An item with no UUID has no registry entry to drop, and the manager may already be gone.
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
  // A missing user counts as a non-member. The refusal comes before the touch targets go off, so
  // the item can still be tapped later.
  if (_isMemberOnly && (!me || !me->isMember())) return;
  SetTouchTargets(false);
  Dbg::Log("#RoomItem# " + _uuid + " touched");
  // Must be set before `ShrinkAndDestroy`, which would otherwise treat the item as needing no
  // reply and let it be destroyed right after the shrink.
  usePending_ = true;
  ShrinkAndDestroy(0);
  CoreSceneBehaviourExtensions::DoAfterWait(this, _giftPopupDelay,
                                            [uuid = _uuid] { RoomXtHandler::RequestRoomItemUse(uuid); });
}

void RoomItemSpawn::ShrinkAndDestroy(float inDelay) {
  SetTouchTargets(false);
  if (shrinking_) {
    // The use reply of a touched item: the shrink already ran or runs.
    replied_ = true;
    return;
  }
  shrinking_ = true;
  // Untapped items are marked as replied at once, so the wait loop in `Shrink` is passed over.
  if (!usePending_) replied_ = true;
  StartCoroutine(Shrink(this, inDelay));
}

// The item can be destroyed during a yield, so `self` is tested again after each one.
Engine::Routine RoomItemSpawn::Shrink(Engine::Ref<RoomItemSpawn> self, float inDelay) {
  if (inDelay > 0) co_yield Engine::WaitForSeconds{inDelay};
  if (!self) co_return;
  const Engine::Vector3 start = self->transform()->localScale();
  for (float elapsed = 0; elapsed < kShrinkSeconds;) {
    co_yield nullptr;
    if (!self) co_return;
    elapsed += Engine::Time::deltaTime();
    // Halfway through, at 0.5 s, the ease gives 0.875 and the scale is 0.125 of `start`. The `min`
    // holds a long last frame at 1, so the scale ends at zero and not below it.
    const float left = 1 - Engine::EvaluateEase(Engine::Ease::OutCubic, std::min(elapsed / kShrinkSeconds, 1.0f));
    self->transform()->SetLocalScale(start * left);
  }
  // The wait is counted from the end of the shrink; a reply that came during the shrink skips it.
  for (float waited = 0; self && !self->replied_ && waited < kReplyWaitSeconds; waited += Engine::Time::deltaTime())
    co_yield nullptr;
  if (self) Engine::Object::Destroy(self->gameObject());
}
