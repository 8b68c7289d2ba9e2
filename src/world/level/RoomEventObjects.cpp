/*
 * Gives placed room objects a shared life: they appear, can be used once by tap, and then shrink
 * away or are destroyed. MStart hooks up the touch targets and an optional despawn message, while
 * MUpdate watches the expiry time. Tap, expiry and despawn mostly meet in ShrinkAndDestroy, which
 * starts the Shrink coroutine. touched_ admits one use, shrinkScheduled_ blocks taps and expiry
 * once an end is planned, and shrinking_ lets a single coroutine do the shrinking. Variants differ
 * through UseEvent, EventData, DespawnKey and TapFallback.
 */
#include "world/level/RoomEventObjects.h"

#include <algorithm>

#include "core/CoreSceneBehaviourExtensions.h"
#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/Message.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "net/connection/NetworkManager.h"
#include "net/requests/RoomXtHandler.h"
#include "world/Touchable.h"
#include "world/level/LevelTweens.h"

namespace {

void ShowGroup(const Engine::Ref<Engine::GameObject>& group, bool shown) {
  if (Engine::GameObject* go = group.get()) go->SetActive(shown);
}

// Starts a table that already includes the RoomEventObject fields, so a variant adds just its own.
// The move takes the builder out of the chained expression before its temporary ends.
template <class C>
Engine::MemberTableBuilder<C> FamilyTable(const char* name) {
  return std::move(Engine::MemberTableBuilder<C>(name).template Base<RoomEventObject>());
}

}  // namespace

Engine::MemberTable RoomEventObject::MakeMemberTable() {
  using C = RoomEventObject;
  return Engine::MemberTableBuilder<C>("RoomEventObject")
      .Field("groupFX", &C::groupFX)
      .Field("groupFXOnTouch", &C::groupFXOnTouch)
      .Field("audioOnTapped", &C::audioOnTapped)
      .Field("audioOnSpawn", &C::audioOnSpawn)
      .Build();
}

Engine::MemberTable RoomObject_BlossomingFlower::MakeMemberTable() { return FamilyTable<RoomObject_BlossomingFlower>("RoomObject_BlossomingFlower").Build(); }
KVRT_BUNDLE_COMPONENT(RoomObject_BlossomingFlower);
Engine::MemberTable RoomObject_Microgame::MakeMemberTable() {
  return FamilyTable<RoomObject_Microgame>("RoomObject_Microgame").Field("roomObjectDefid", &RoomObject_Microgame::roomObjectDefid).Build();
}
KVRT_BUNDLE_COMPONENT(RoomObject_Microgame);
Engine::MemberTable RoomObject_PotsOGold::MakeMemberTable() { return FamilyTable<RoomObject_PotsOGold>("RoomObject_PotsOGold").Build(); }
KVRT_BUNDLE_COMPONENT(RoomObject_PotsOGold);
Engine::MemberTable RoomObject_Shovel::MakeMemberTable() { return FamilyTable<RoomObject_Shovel>("RoomObject_Shovel").Build(); }
KVRT_BUNDLE_COMPONENT(RoomObject_Shovel);
Engine::MemberTable RoomObject_ViewingBinoculars::MakeMemberTable() { return FamilyTable<RoomObject_ViewingBinoculars>("RoomObject_ViewingBinoculars").Build(); }
KVRT_BUNDLE_COMPONENT(RoomObject_ViewingBinoculars);

// clipToPlay and expiration are copied here although the member table does not list them. Touch
// targets, listener state and the use and shrink flags stay at their defaults, so a copy sets
// itself up in MStart.
RoomEventObject::RoomEventObject(const RoomEventObject& other)
    : ManagedBehaviour(other),
      groupFX(other.groupFX),
      groupFXOnTouch(other.groupFXOnTouch),
      clipToPlay(other.clipToPlay),
      audioOnTapped(other.audioOnTapped),
      audioOnSpawn(other.audioOnSpawn),
      expiration(other.expiration) {}

std::string RoomEventObject::LogName() const { return gameObject()->name(); }

void RoomEventObject::MStart() {
  ManagedBehaviour::MStart();
  const Engine::Ref<RoomEventObject> self(this);
  // Inactive children are included, so targets that are switched on later already have their
  // delegate.
  for (Touchable* touchable : gameObject()->GetComponentsInChildren<Touchable>(true)) {
    _touchables.emplace_back(touchable);
    touchable->AddTouchTapDelegate([self](Touchable* touched) {
      // A tap is ignored while this object is inactive or disabled, even if the touch target still
      // reports it.
      if (RoomEventObject* object = self.get(); object && object->isActiveAndEnabled()) object->OnTouched(touched);
    });
  }
  if (CoreAudioSource* spawn = audioOnSpawn.get()) spawn->PlayAtPosition(transform()->position());
  Dbg::Log("#RoomObject# " + LogName() + " placed, " + std::to_string(_touchables.size()) + " touch targets");
  // The key is stored so that MOnDestroy removes the listener under exactly the key used here. An
  // empty key means the object takes no despawn message.
  listeningKey_ = DespawnKey();
  if (!listeningKey_.empty()) {
    CoreMessageManager::AddListener(listeningKey_, this, &RoomEventObject::OnDespawnMessage);
    listening_ = true;
  }
}

// The base runs first, then the object starts at scale zero and grows to full size over one
// second.
void RoomObject_PotsOGold::MStart() {
  RoomEventObject::MStart();
  transform()->SetLocalScale(Engine::Vector3::zero());
  LevelTweens::LocalScale(transform(), Engine::Vector3::one(), 1.0f);
}

void RoomEventObject::MUpdate() {
  ManagedBehaviour::MUpdate();
  // Without an expiry time the object stays until it is used or despawned. The flag keeps the
  // expiry from firing again on each frame of the shrink.
  if (!expiration || shrinkScheduled_) return;
  const NetworkManager* network = NetworkManager::instance();
  // Expires when the remaining time reaches zero: 1 tick left still waits, 0 or less ends it.
  // Without a network manager there is no server time to compare, so nothing expires.
  if (!network || (*expiration - network->GetCurrentVelmoraTime()).Ticks() > 0) return;
  ShowGroup(groupFX, true);
  for (const auto& touchable : _touchables)
    if (Touchable* t = touchable.get()) t->gameObject()->SetActive(false);
  Dbg::Log("#RoomObject# " + LogName() + " expired");
  ShrinkAndDestroy(0);
}

void RoomEventObject::MOnDestroy() {
  if (listening_) CoreMessageManager::RemoveListener(listeningKey_, this, &RoomEventObject::OnDespawnMessage);
  listening_ = false;
  ManagedBehaviour::MOnDestroy();
}

void RoomEventObject::SetTouchTargets(bool enabled) {
  for (const auto& touchable : _touchables)
    if (Touchable* t = touchable.get()) t->SetEnabled(enabled);
}

void RoomEventObject::OnTouched(Touchable*) {
  // Two guards: the first stops a second use, the second stops a tap on an object that is already
  // on its way out.
  if (touched_ || shrinkScheduled_) return;
  touched_ = true;
  SetTouchTargets(false);
  ShowGroup(groupFX, false);
  ShowGroup(groupFXOnTouch, true);
  Dbg::Log("#RoomObject# " + LogName() + " used, event " + UseEvent());
  Engine::Animation* animation = gameObject()->GetComponentInChildren<Engine::Animation>(true);
  if (animation) {
    // clipToPlay takes precedence over the animation's own clip. With neither, length stays 0 and
    // the event and shrink are started without a wait.
    const std::shared_ptr<Engine::AnimationClip> clip = clipToPlay ? clipToPlay : animation->clip;
    float length = 0;
    if (clip) {
      // A clip set from outside has to be added to the animation before it can be played by name.
      if (clipToPlay) animation->AddClip(clip);
      animation->Play(clip->name);
      length = clip->length();
    }
    // Event and shrink get the same delay, so a clip of 2 seconds sends the event and begins the
    // shrink after 2 seconds.
    SendUseRoomEvent(length);
    ShrinkAndDestroy(length);
  } else {
    SendUseRoomEvent(0);
    switch (TapFallback()) {
      case Fallback::ShrinkAfterDelay: ShrinkAndDestroy(kFallbackShrinkDelay); break;
      case Fallback::ShrinkAtOnce: ShrinkAndDestroy(0); break;
      case Fallback::DestroyAtOnce:
        SetTouchTargets(false);
        // Both flags are set by hand because this case skips ShrinkAndDestroy; they block any
        // later tap, expiry or shrink before the object is gone.
        shrinkScheduled_ = shrinking_ = true;
        Engine::Object::Destroy(gameObject());
        break;
    }
  }
  if (CoreAudioSource* tapped = audioOnTapped.get()) tapped->PlayAtPosition(transform()->position());
}

void RoomEventObject::SendUseRoomEvent(float inDelay) {
  // Event name and data are taken by value now, so the delayed call does not read the object.
  // Empty data sends an empty argument list, not a list with one empty string.
  CoreSceneBehaviourExtensions::DoAfterWait(this, inDelay, [event = std::string(UseEvent()), data = EventData()] {
    if (data.empty()) RoomXtHandler::TriggerEvent(event, {});
    else RoomXtHandler::TriggerEvent(event, {data});
  });
}

void RoomEventObject::OnDespawnMessage(Message&) { ShrinkAndDestroy(0); }

// Can be called again while an earlier call is still waiting, as when a despawn message arrives
// during the use animation. The shorter wait then wins.
void RoomEventObject::ShrinkAndDestroy(float inDelay) {
  SetTouchTargets(false);
  shrinkScheduled_ = true;
  StartCoroutine(Shrink(this, inDelay));
}

Engine::Routine RoomEventObject::Shrink(Engine::Ref<RoomEventObject> self, float inDelay) {
  if (inDelay > 0) co_yield Engine::WaitForSeconds{inDelay};
  // Tested after the wait: the object may be gone, or another coroutine may have begun shrinking,
  // and two would both write the scale.
  if (!self || self->shrinking_) co_return;
  self->shrinking_ = true;
  // Brings back the effect group that OnTouched hid.
  ShowGroup(self->groupFX, true);
  // Read after the wait, so the shrink starts from the current scale, whatever it is by then.
  const Engine::Vector3 start = self->transform()->localScale();
  for (float elapsed = 0; elapsed < kShrinkSeconds;) {
    co_yield nullptr;
    // The object can be destroyed between frames, so the reference is tested after every yield.
    if (!self) co_return;
    elapsed += Engine::Time::deltaTime();
    // OutCubic shrinks fast at first: at half time the ease is 1 - 0.5^3 = 0.875, leaving 0.125 of
    // the starting scale. The cap at 1 makes the last step exactly zero even when a long frame
    // overshoots.
    const float left = 1 - Engine::EvaluateEase(Engine::Ease::OutCubic, std::min(elapsed / kShrinkSeconds, 1.0f));
    self->transform()->SetLocalScale(start * left);
  }
  Engine::Object::Destroy(self->gameObject());
}
