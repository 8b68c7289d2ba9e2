/*
 * Runs one calendar door from set-up to the gift box standing in it. Setup stores the day's gifts,
 * looks up the calendar among the door's parents (so the door must already hang below it), settles
 * the panel and offers a gift if the door is open. A tap goes from a child collider to OnTapped
 * and on to Setup's callback; a gift goes from giftsForThisDay through SpawnNextGift and SpawnGift
 * to the calendar's MakeGift. The next gift is not stored but worked out from what is redeemed, so
 * a repeated SpawnNextGift moves on.
 */
#include "world/machines/ZudareziveraGiftCalendar_Door.h"

#include <utility>

#include "core/audio/CoreAudioManager.h"
#include "core/routines/WaitController.h"
#include "data/catalogue/TimedOfferDefs.h"
#include "engine/BundleTypes.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Physics.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "util/CoreSceneObjectExtensions.h"
#include "util/InvariantNumber.h"
#include "util/core/CoreDateUtils.h"
#include "world/Touchable.h"
#include "world/machines/ZudareziveraGiftCalendar.h"
#include "world/machines/ZudareziveraGiftCalendar_Door_Loc.h"
#include "world/machines/ZudareziveraGiftCalendar_Gift.h"

using OV::Waiters::WaitController;

namespace {
constexpr int32_t kNovember = 11;
constexpr int32_t kDecember = 12;
constexpr int32_t kJanuary = 1;
constexpr float kPanelDarken = 0.1f;
}  // namespace

Engine::MemberTable ZudareziveraGiftCalendar_Door_Loc::MakeMemberTable() {
  return Engine::MemberTableBuilder<ZudareziveraGiftCalendar_Door_Loc>("ZudareziveraGiftCalendar_Door_Loc").Build();
}
KVRT_BUNDLE_COMPONENT(ZudareziveraGiftCalendar_Door_Loc);

// A failed parse returns the literal -1, so whatever the parser left in day does not matter.
int32_t ZudareziveraGiftCalendar_Door_Loc::Day() const {
  int32_t day = -1;
  return Invariant::TryParseInt32(gameObject()->name(), day) ? day : -1;
}

// The copy constructor carries over these same two references; the callback, gift list and spawned
// box are in neither place, so a copied door needs its own Setup.
Engine::MemberTable ZudareziveraGiftCalendar_Door::MakeMemberTable() {
  return Engine::MemberTableBuilder<ZudareziveraGiftCalendar_Door>("ZudareziveraGiftCalendar_Door")
      .Field("groupDoorObject", &ZudareziveraGiftCalendar_Door::groupDoorObject)
      .Field("text", &ZudareziveraGiftCalendar_Door::text)
      .Build();
}
KVRT_BUNDLE_COMPONENT(ZudareziveraGiftCalendar_Door);

void ZudareziveraGiftCalendar_Door::Setup(const GiftsForDay& gifts, TappedAction tapped) {
  _calendar = gameObject()->GetComponentInParent<ZudareziveraGiftCalendar>();
  giftsForThisDay = gifts;
  onTappedAction = std::move(tapped);
  if (Engine::UILabel* label = text.get()) label->text = Invariant::ToString(gifts.dayNumber, "N0");

  Engine::GameObject* touch = Engine::GameObject::Create(kTouchName);
  touch->transform()->SetParent(transform(), false);
  touch->transform()->SetLocalPosition(Engine::Vector3::zero());
  touch->transform()->SetLocalScale(Engine::Vector3::one());
  touch->transform()->SetLocalRotation(Engine::Quaternion::identity());
  const Engine::Ref<ZudareziveraGiftCalendar_Door> self(this);
  const Engine::Ref<Engine::GameObject> touchRef(touch);
  // The touch box is finished a frame later, and by then the door or the child may have been
  // destroyed, hence the test of both references.
  WaitController::DoAfterFrames(1, [self, touchRef] {
    if (self && touchRef) self->MakeTouchTarget(touchRef.get());
  });

  // On a first set-up _isToday is still false here, so today's untaken door normally keeps its
  // panel until SpawnGift removes it.
  if (!ShowDoor()) {
    if (Engine::GameObject* panel = groupDoorObject.get()) Engine::Object::Destroy(panel);
  }
  _isToday = ComputeToday();
  if (!IsFuture()) {
    if (Engine::GameObject* panel = groupDoorObject.get()) {
      if (Engine::Renderer* r = panel->GetComponentInChildren<Engine::Renderer>(true)) {
        if (Engine::Material* m = r->material()) {
          Engine::Color c = m->color();
          c.r -= kPanelDarken;
          c.g -= kPanelDarken;
          c.b -= kPanelDarken;
          m->SetColor(c);
        }
      }
    }
  }
  const int32_t month = CoreDateUtils::Now().Month();
  const ZudareziveraGiftCalendar* calendar = _calendar.get();
  // With a buffer of 3 in December, doors 1 to 3 qualify even when untaken; on 2 December
  // SpawnNextGift still turns door 3 away as future.
  const bool inBuffer = calendar && gifts.dayNumber <= calendar->LaunchDayBuffer() && month == kDecember;
  if (_isToday || inBuffer || !ShowDoor()) SpawnNextGift();
}

void ZudareziveraGiftCalendar_Door::MakeTouchTarget(Engine::GameObject* touch) {
  auto* box = touch->AddComponent<Engine::BoxCollider>();
  box->SetSize({0.48f, 0.48f, 0.1f});
  const int layer = Engine::LayerMask::NameToLayer("TouchCollision");
  if (layer >= 0) CoreSceneObjectExtensions::SetLayerRecursively(touch, layer);
  auto* target = touch->AddComponent<Touchable>();
  target->isTappable = true;
  const Engine::Ref<ZudareziveraGiftCalendar_Door> self(this);
  target->AddTouchTapDelegate([self](Touchable*) {
    if (self) self->OnTapped();
  });
  _touchObject = target;
}

void ZudareziveraGiftCalendar_Door::OnTapped() {
  if (giftsForThisDay && onTappedAction) onTappedAction(this);
}

bool ZudareziveraGiftCalendar_Door::IsFuture() const {
  const DateTime now = CoreDateUtils::Now();
  return now.Month() == kDecember && now.Day() < Day();
}

// Day() carries no month, so the dates of the first Default gift with a def must confirm the
// match: a gift added on 5 December and removed on the 6th does not make door 5 today's on 5
// January. A removal time of 0 or less means no end.
bool ZudareziveraGiftCalendar_Door::ComputeToday() const {
  const DateTime now = CoreDateUtils::Now();
  if (!giftsForThisDay || Day() != now.Day()) return false;
  for (const ZudareziveraGiftInfo& gift : giftsForThisDay->gifts) {
    if (gift.type != GiftType::Default || !gift.giftDef) continue;
    const int64_t added = gift.giftDef->DateAdd();
    const int64_t removed = gift.giftDef->DateRemove();
    return now.Ticks() >= added && (removed <= 0 || now.Ticks() < removed);
  }
  return false;
}

// The order matters: November is tested first because IsFuture knows only December, and the future
// test precedes the launch buffer so that a buffered door still waits for its day. A day without a
// Default gift stays closed.
bool ZudareziveraGiftCalendar_Door::ShowDoor() const {
  const DateTime now = CoreDateUtils::Now();
  if (now.Month() == kNovember) return true;
  if (IsFuture()) return true;
  if (_isToday) return false;
  const ZudareziveraGiftCalendar* calendar = _calendar.get();
  if (calendar && Day() <= calendar->LaunchDayBuffer() && calendar->LaunchBufferDoorsOpen()) return false;
  if (!giftsForThisDay) return true;
  for (const ZudareziveraGiftInfo& gift : giftsForThisDay->gifts)
    if (gift.type == GiftType::Default && gift.giftDef) return !ZudareziveraGiftCalendar::HasRedeemedGift(gift);
  return true;
}

// The list order sets the order of offering. Nothing here tests for Bonus, so the list must not
// contain one.
std::optional<ZudareziveraGiftInfo> ZudareziveraGiftCalendar_Door::GetNextNonBonusGift() const {
  if (!giftsForThisDay) return std::nullopt;
  for (const ZudareziveraGiftInfo& gift : giftsForThisDay->gifts)
    if (gift.giftDef && !ZudareziveraGiftCalendar::HasRedeemedGift(gift)) return gift;
  return std::nullopt;
}

// The future check sits here and not in SpawnGift, so a direct caller of SpawnGift must make sure
// of the day itself.
void ZudareziveraGiftCalendar_Door::SpawnNextGift() {
  if (IsFuture()) return;
  if (const std::optional<ZudareziveraGiftInfo> next = GetNextNonBonusGift()) SpawnGift(*next);
}

void ZudareziveraGiftCalendar_Door::SpawnGift(const ZudareziveraGiftInfo& gift) {
  // An unredeemed box blocks any other: the Member gift cannot replace the Default one until that
  // is redeemed.
  if (const ZudareziveraGiftCalendar_Gift* shown = _spawnedGift.get();
      shown && !ZudareziveraGiftCalendar::HasRedeemedGift(shown->giftInfo))
    return;
  const int32_t month = CoreDateUtils::Now().Month();
  if (month != kDecember && month != kJanuary) return;
  ZudareziveraGiftCalendar* calendar = _calendar.get();
  if (!calendar) return;
  if (groupDoorObject) {
    // The callback holds its own reference to the panel, so it does not depend on the door still
    // existing a frame later.
    const Engine::Ref<Engine::GameObject> panel(groupDoorObject);
    WaitController::DoAfterFrames(1, [panel] {
      if (panel) Engine::Object::Destroy(panel.get());
    });
  }
  _spawnedGift = calendar->MakeGift(*this, gift);
}
