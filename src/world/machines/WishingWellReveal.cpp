/*
 * Poses the well's plants by sampling animation clips at a chosen time instead of playing them.
 * Progress messages store the completion in a static value shared by every reveal, and Refresh
 * turns that value into a foliage pose. MStart subscribes, poses everything once and starts the
 * timer that MUpdate advances.
 */
#include "world/machines/WishingWellReveal.h"

#include "core/messaging/CoreMessageManager.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Time.h"
#include "core/logging/Dbg.h"
#include "net/replies/room/RoomReplyMessages.h"
#include "net/requests/RoomXtHandler.h"
#include "util/InvariantNumber.h"

namespace {
void PoseDefaultClip(const Engine::Ref<Engine::Animation>& animation, float time) {
  Engine::Animation* a = animation.get();
  if (!a || !a->clip) return;
  a->clip->SampleAnimation(*a->gameObject(), time);
}
}  // namespace

Engine::MemberTable WishingWellReveal::MakeMemberTable() {
  return Engine::MemberTableBuilder<WishingWellReveal>("WishingWellReveal")
      .Field("_pastAnimations", &WishingWellReveal::_pastAnimations)
      .Field("_foliageAnimation", &WishingWellReveal::_foliageAnimation)
      .Build();
}
KVRT_BUNDLE_COMPONENT(WishingWellReveal);

WishingWellReveal::~WishingWellReveal() {
  // Without this the message manager would keep a listener on a destroyed object.
  if (listening_) CoreMessageManager::RemoveListener(this, &WishingWellReveal::OnProgressMessage);
}

void WishingWellReveal::MStart() {
  ManagedBehaviour::MStart();
  if (!listening_) {
    CoreMessageManager::AddListener(this, &WishingWellReveal::OnProgressMessage);
    listening_ = true;
  }
  // The start-up flow asks for the completion once, before any level: a well of a later level
  // would never hear it, so one that knows no completion yet asks again.
  if (_lastValue < 0) RoomXtHandler::RequestWishingWellStatus();
  refreshing_ = true;
  refreshTimer_.Reset();
  Refresh();
  for (const Engine::Ref<Engine::Animation>& past : _pastAnimations) PoseDefaultClip(past, 1.0f);
}

void WishingWellReveal::MUpdate() {
  ManagedBehaviour::MUpdate();
  if (refreshing_ && refreshTimer_.Update(Engine::Time::deltaTime())) Refresh();
}

void WishingWellReveal::Refresh() {
  Engine::Animation* a = _foliageAnimation.get();
  if (!a || !a->clip) return;
  // Completion is a fraction of the clip: 0.25 on an 8 s clip samples it at 2 s.
  PoseDefaultClip(_foliageAnimation, _lastValue * a->clip->length());
}

void WishingWellReveal::ForceDisplay() {
  // Only the timer stops here; a later message still poses the foliage, since OnProgressMessage
  // calls Refresh itself.
  refreshing_ = false;
  Refresh();
}

void WishingWellReveal::OnProgressMessage(RoomWishingWellProgressMessage& message) {
  // Stored before posing because Refresh reads it; the other order would show the previous
  // completion.
  _lastValue = message.Completion;
  Dbg::Log("#WishingWell# completion " + Invariant::ToString(_lastValue) + (message.WellRevealed() ? " revealed" : ""));
  if (message.WellRevealed())
    ForceDisplay();
  else
    Refresh();
  _revealed = message.WellRevealed();
}
