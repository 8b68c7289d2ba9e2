/*
 * Runs a tappable room object that ends by a tap, by reaching its `expiration`, or by a bus
 * message whose key is `roomObjectDefid`. The three paths meet in `ShrinkAndDestroy`, where
 * `shrinking_` lets the first one start the single shrink coroutine. A tap also swaps the effect
 * groups and sends the use event with the def id. `MStart` has to run first, as it hooks the taps
 * and the bus message.
 */
#include "world/levels/spawns/RoomObject_Microgame.h"

#include <algorithm>

#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/Message.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "net/connection/NetworkManager.h"
#include "net/requests/RoomXtHandler.h"
#include "core/CoreSceneBehaviourExtensions.h"
#include "world/Touchable.h"

namespace {

constexpr float kMicrogameObjectShrinkSeconds = 1.0f;

// A group that is not assigned or no longer exists is skipped.
void ShowMicrogameGroup(const Engine::Ref<Engine::GameObject>& group, bool shown) {
  if (Engine::GameObject* go = group.get()) go->SetActive(shown);
}

}  // namespace

Engine::MemberTable RoomObject_Microgame::MakeMemberTable() {
  return Engine::MemberTableBuilder<RoomObject_Microgame>("RoomObject_Microgame")
      .Field("groupFX", &RoomObject_Microgame::groupFX)
      .Field("groupFXOnTouch", &RoomObject_Microgame::groupFXOnTouch)
      .Field("roomObjectDefid", &RoomObject_Microgame::roomObjectDefid)
      .Build();
}
KVRT_BUNDLE_COMPONENT(RoomObject_Microgame);

// Copies the settings and the expiration; touch targets, the bus subscription and the shrinking
// state belong to each object and start empty.
RoomObject_Microgame::RoomObject_Microgame(const RoomObject_Microgame& other)
    : ManagedBehaviour(other),
      groupFX(other.groupFX),
      groupFXOnTouch(other.groupFXOnTouch),
      roomObjectDefid(other.roomObjectDefid),
      expiration(other.expiration) {}

void RoomObject_Microgame::MStart() {
  ManagedBehaviour::MStart();
  const Engine::Ref<RoomObject_Microgame> self(this);
  for (Touchable* touchable : gameObject()->GetComponentsInChildren<Touchable>(true)) {
    _touchables.emplace_back(touchable);
    // The delegate checks its reference before use, because it may be called after the object is
    // destroyed, and drops taps while the object is disabled.
    touchable->AddTouchTapDelegate([self](Touchable* touched) {
      if (RoomObject_Microgame* object = self.get(); object && object->isActiveAndEnabled()) object->OnTouched(touched);
    });
  }
  // An object without a def id has no key to listen under, so it ends by tap or expiration.
  if (!roomObjectDefid.empty()) {
    CoreMessageManager::AddListener(roomObjectDefid, this, &RoomObject_Microgame::Despawn);
    listening_ = true;
  }
}

void RoomObject_Microgame::MUpdate() {
  ManagedBehaviour::MUpdate();
  // Objects without an expiration never time out, and one already shrinking is not expired again.
  if (!expiration || shrinking_) return;
  const NetworkManager* network = NetworkManager::instance();
  // Compares against the network manager's time, so nothing expires while there is no manager. One
  // second before the expiration the difference is positive and the method returns; at exactly
  // zero the object expires.
  if (!network || (*expiration - network->GetCurrentVelmoraTime()).Ticks() > 0) return;
  ShowMicrogameGroup(groupFX, true);
  for (const auto& touchable : _touchables)
    if (Touchable* t = touchable.get()) t->gameObject()->SetActive(false);
  ShrinkAndDestroy(0);
}

void RoomObject_Microgame::MOnDestroy() {
  // Uses the same string as the subscription in `MStart`, so `roomObjectDefid` must not change
  // while `listening_` is true.
  if (listening_) CoreMessageManager::RemoveListener(roomObjectDefid, this, &RoomObject_Microgame::Despawn);
  listening_ = false;
  ManagedBehaviour::MOnDestroy();
}

void RoomObject_Microgame::SetTouchTargets(bool enabled) {
  for (const auto& touchable : _touchables)
    if (Touchable* t = touchable.get()) t->SetEnabled(enabled);
}

void RoomObject_Microgame::OnTouched(Touchable*) {
  // A tap arriving after expiry or a despawn message sends no use event.
  if (shrinking_) return;
  SetTouchTargets(false);
  ShowMicrogameGroup(groupFX, false);
  ShowMicrogameGroup(groupFXOnTouch, true);
  Dbg::Log("#RoomObject# " + roomObjectDefid + " used");
  SendUseRoomEvent(0);
  // The delay leaves time for `groupFXOnTouch` to show before the scale starts to drop.
  ShrinkAndDestroy(kShrinkDelay);
}

void RoomObject_Microgame::SendUseRoomEvent(float inDelay) {
  // The id is captured by value, so the callback does not read the object when it runs.
  CoreSceneBehaviourExtensions::DoAfterWait(this, inDelay, [id = roomObjectDefid] {
    RoomXtHandler::TriggerEvent(kUseEvent, {id});
  });
}

void RoomObject_Microgame::Despawn(Message&) { ShrinkAndDestroy(0); }

// Touch targets go off on each call, but the shrink starts once. A despawn message during a tap's
// delay therefore neither shortens that delay nor starts a second coroutine.
void RoomObject_Microgame::ShrinkAndDestroy(float inDelay) {
  SetTouchTargets(false);
  if (shrinking_) return;
  shrinking_ = true;
  StartCoroutine(Shrink(this, inDelay));
}

Engine::Routine RoomObject_Microgame::Shrink(Engine::Ref<RoomObject_Microgame> self, float inDelay) {
  // A zero delay skips the yield, so the shrink can begin without waiting.
  if (inDelay > 0) co_yield Engine::WaitForSeconds{inDelay};
  if (!self) co_return;
  // Brings back the group that a tap had switched off, so it is visible during the shrink.
  ShowMicrogameGroup(self->groupFX, true);
  Engine::Transform* transform = self->transform();
  const Engine::Vector3 start = transform->localScale();
  for (float elapsed = 0; elapsed < kMicrogameObjectShrinkSeconds;) {
    co_yield nullptr;
    if (!self) co_return;
    elapsed += Engine::Time::deltaTime();
    const float left = 1 - Engine::EvaluateEase(Engine::Ease::OutCubic,
                                                std::min(elapsed / kMicrogameObjectShrinkSeconds, 1.0f));
    // Scales from the size read at the start, not from the current one, so the steps do not
    // compound. At a quarter of the time the ease gives about 0.578, leaving about 0.422 of
    // `start`.
    self->transform()->SetLocalScale(start * left);
  }
  // No yield separates this from the last check of `self`, and unlike `RoomItemSpawn` no server
  // reply is awaited.
  Engine::Object::Destroy(self->gameObject());
}
