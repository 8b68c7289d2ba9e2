/*
 * Builds doors at the day markers below the calendar and runs the opening of the gifts behind
 * them. SpawnDoors hands each door its day's gifts from the charts, and the doors report taps to
 * OnDoorTapped. With the calendar window closed, a tap opens it when the local player is near;
 * with it open, a tap opens the door's box. That leads to the redeem request, a wait for the gift
 * popup and, after the popup closes, a refresh that can bring another box or the bonus gift.
 */
#include "world/machines/ZudareziveraGiftCalendar.h"

#include <utility>

#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "core/routines/WaitController.h"
#include "data/catalogue/TimedOfferDefs.h"
#include "data/charts/DailyGiftChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/ListChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/VirtualCamera.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/requests/GiftXtHandler.h"
#include "ui/framework/FrameworkWindows.h"
#include "ui/framework/KVRTWindow.h"
#include "ui/framework/KVRTWindowManager.h"
#include "util/DateTime.h"
#include "util/InvariantNumber.h"
#include "util/core/CoreDateUtils.h"
#include "world/Touchable.h"
#include "world/levels/LocalAvatarDistanceCheck.h"
#include "world/machines/MachineWindows.h"
#include "world/machines/UI_InteractiveButton.h"
#include "world/machines/ZudareziveraGiftCalendar_Door.h"
#include "world/machines/ZudareziveraGiftCalendar_Door_Loc.h"
#include "world/machines/ZudareziveraGiftCalendar_Gift.h"

using OV::Waiters::WaitController;

namespace {
constexpr int32_t kChristmasDay = 25;
constexpr float kBonusNoticeSeconds = 4;
constexpr float kGiftBoxLinger = 2;
constexpr float kRefreshAfterPopup = 0.5f;
}  // namespace

Engine::MemberTable ZudareziveraGiftCalendar::MakeMemberTable() {
  return Engine::MemberTableBuilder<ZudareziveraGiftCalendar>("ZudareziveraGiftCalendar")
      .Field("doorTemplate", &ZudareziveraGiftCalendar::doorTemplate)
      .Field("giftTemplate", &ZudareziveraGiftCalendar::giftTemplate)
      .Field("materialGiftDefault", &ZudareziveraGiftCalendar::materialGiftDefault)
      .Field("materialGiftMember", &ZudareziveraGiftCalendar::materialGiftMember)
      .Field("materialGiftBonus", &ZudareziveraGiftCalendar::materialGiftBonus)
      .Field("materialGiftXmasday", &ZudareziveraGiftCalendar::materialGiftXmasday)
      .Field("cam", &ZudareziveraGiftCalendar::cam)
      .Field("camOpen", &ZudareziveraGiftCalendar::camOpen)
      .Field("audioGiftSpawn", &ZudareziveraGiftCalendar::audioGiftSpawn)
      .Field("audioGiftOpen", &ZudareziveraGiftCalendar::audioGiftOpen)
      .Field("audioGiftOpen_Member", &ZudareziveraGiftCalendar::audioGiftOpen_Member)
      .Field("buttonWorldUI", &ZudareziveraGiftCalendar::buttonWorldUI)
      .Build();
}
KVRT_BUNDLE_COMPONENT(ZudareziveraGiftCalendar);

// Only the fields of the member table are copied. Doors, sensor, watched popup and the _opening
// flag belong to one instance; the copy makes its own doors and sensor in MStart.
ZudareziveraGiftCalendar::ZudareziveraGiftCalendar(const ZudareziveraGiftCalendar& other)
    : ManagedBehaviour(other),
      doorTemplate(other.doorTemplate),
      giftTemplate(other.giftTemplate),
      materialGiftDefault(other.materialGiftDefault),
      materialGiftMember(other.materialGiftMember),
      materialGiftBonus(other.materialGiftBonus),
      materialGiftXmasday(other.materialGiftXmasday),
      cam(other.cam),
      camOpen(other.camOpen),
      audioGiftSpawn(other.audioGiftSpawn),
      audioGiftOpen(other.audioGiftOpen),
      audioGiftOpen_Member(other.audioGiftOpen_Member),
      buttonWorldUI(other.buttonWorldUI) {}

// --- chart look-ups ---

std::vector<std::string> ZudareziveraGiftCalendar::GetDailyGiftDefsByType(GiftType type) {
  const char* list = type == GiftType::Default  ? kDefaultList
                     : type == GiftType::Member ? kMemberList
                     : type == GiftType::Bonus  ? kBonusList
                                                : nullptr;
  if (!list) return {};
  return ListChartData::GetListWithDefID(list).value_or(std::vector<std::string>{});
}

// Compares the day of the month only: a gift dated 12 December answers to day 12, and month and
// year play no part. When two gifts share a day, the first in the list wins. With no match the
// result has no giftDef, which callers must test.
ZudareziveraGiftInfo ZudareziveraGiftCalendar::GetGiftForDay(int32_t day, GiftType type) {
  for (const std::string& id : GetDailyGiftDefsByType(type)) {
    std::shared_ptr<DailyGiftDef> def = DailyGiftChartData::GetDefWithDefID(id, false);
    if (!def) continue;
    const int64_t added = def->DateAdd();
    // Ticks outside DateTime's range are skipped before a date is made from them, and 0 or less
    // counts as no date.
    if (added <= 0 || added > DateTime::MaxTicks) continue;
    if (DateTime(added).Day() == day) return {std::move(def), type};
  }
  return {};
}

// Both entries are added even when the day has no such gift, so the default gift is at index 0 and
// the member gift at index 1.
GiftsForDay ZudareziveraGiftCalendar::GetNonBonusGiftsForDay(int32_t day) {
  GiftsForDay gifts;
  gifts.dayNumber = day;
  gifts.gifts.push_back(GetGiftForDay(day, GiftType::Default));
  gifts.gifts.push_back(GetGiftForDay(day, GiftType::Member));
  return gifts;
}

ZudareziveraGiftInfo ZudareziveraGiftCalendar::GetBonusGift(int32_t day) { return GetGiftForDay(day, GiftType::Bonus); }

// An empty gift counts as not redeemed, so test giftDef as well before offering one.
bool ZudareziveraGiftCalendar::HasRedeemedGift(const ZudareziveraGiftInfo& gift) {
  return gift.giftDef && UserInfo::Me::HasRedeemedDailyGift(*gift.giftDef);
}

int32_t ZudareziveraGiftCalendar::LaunchDayBuffer() const { return GlobalChartData::GetIntWithDefID(kLaunchDayBuffer, 0); }
bool ZudareziveraGiftCalendar::LaunchBufferDoorsOpen() const {
  return GlobalChartData::GetBoolWithDefID(kLaunchBufferDoorsOpen, false);
}

// --- set-up ---

void ZudareziveraGiftCalendar::MStart() {
  ManagedBehaviour::MStart();
  if (Engine::VirtualCamera* c = cam.get()) c->SetEnabled(false);
  if (Engine::VirtualCamera* c = camOpen.get()) c->SetEnabled(false);
  // The sensor and the button share one distance, so door taps and the button go by the same
  // range.
  auto* sensor = gameObject()->AddComponent<LocalAvatarDistanceCheck>();
  sensor->distanceToCheck = kNearDistance;
  _distanceScript = sensor;
  if (UI_InteractiveButton* button = buttonWorldUI.get()) button->activationDistance = kNearDistance;
  SpawnDoors();
}

void ZudareziveraGiftCalendar::SpawnDoors() {
  _spawnedDoors.clear();
  const Engine::GameObject* tmpl = doorTemplate.get();
  // Checked once here, so the GetComponent on each new door below finds its door. Without a usable
  // template the markers are still renamed and emptied.
  if (tmpl && !tmpl->GetComponent<ZudareziveraGiftCalendar_Door>()) {
    Dbg::LogError("Gift calendar: the door template has no door");
    tmpl = nullptr;
  }
  for (ZudareziveraGiftCalendar_Door_Loc* marker : gameObject()->GetComponentsInChildren<ZudareziveraGiftCalendar_Door_Loc>()) {
    const int32_t day = marker->Day();
    if (day < 0) {
      Dbg::LogWarning("Gift calendar: door marker '" + marker->gameObject()->name() + "' is not a day; no door");
      continue;
    }
    marker->gameObject()->SetName(Invariant::ToString(day, "D2"));  // as the pattern "00"
    Engine::Transform* at = marker->transform();
    // Old children go before the new door is added, or it would be removed with them. Counting
    // down keeps the remaining indices valid even if a child leaves at once.
    for (int i = at->childCount() - 1; i >= 0; --i) Engine::Object::Destroy(at->GetChild(i)->gameObject());
    if (!tmpl) continue;
    auto* door = Engine::GameObject::Instantiate(*tmpl, at, false)->GetComponent<ZudareziveraGiftCalendar_Door>();
    door->transform()->SetLocalScale(Engine::Vector3::one());
    door->transform()->SetLocalRotation(Engine::Quaternion::identity());
    door->transform()->SetLocalPosition(Engine::Vector3::zero());
    const Engine::Ref<ZudareziveraGiftCalendar> self(this);
    door->Setup(GetNonBonusGiftsForDay(day), [self](ZudareziveraGiftCalendar_Door* tapped) {
      if (self) self->OnDoorTapped(tapped);
    });
    _spawnedDoors.emplace_back(door);
  }
}

void ZudareziveraGiftCalendar::MUpdate() {
  ManagedBehaviour::MUpdate();
  if (const LocalAvatarDistanceCheck* sensor = _distanceScript.get()) _isClose = sensor->IsNear();
  if (UI_InteractiveButton* button = buttonWorldUI.get()) {
    const bool shown = !MachineWindows::GiftCalendarExists();
    if (button->gameObject()->activeSelf() != shown) button->gameObject()->SetActive(shown);
  }
}

void ZudareziveraGiftCalendar::MOnDestroy() {
  // The popup was given a bare pointer to this object and may outlive it, so the handler has to
  // come off before the object goes.
  if (KVRTWindow* popup = watchedPopup_.get()) popup->OnCloseEvent.Remove(this, &ZudareziveraGiftCalendar::OnGiftPopupClosed);
  watchedPopup_ = nullptr;
  ManagedBehaviour::MOnDestroy();
}

// --- doors and gifts ---

ZudareziveraGiftCalendar_Door* ZudareziveraGiftCalendar::BonusDoor() const {
  // The bonus belongs to the door of the day before: on the 13th this finds door 12. The 1st has
  // no earlier day in its month, so it finds none.
  const int32_t today = CoreDateUtils::Now().Day();
  if (today <= 1) return nullptr;
  for (const Engine::Ref<ZudareziveraGiftCalendar_Door>& d : _spawnedDoors)
    if (ZudareziveraGiftCalendar_Door* door = d.get(); door && door->Day() + 1 == today) return door;
  return nullptr;
}

// The gift is looked up by today's date though the box goes to yesterday's door: the bonus dated
// the 13th lands at door 12. A door that still has a box keeps it, and the bonus then waits for a
// later call from OpenCalendar or RefreshAfterPopup.
void ZudareziveraGiftCalendar::OfferBonusGift() {
  ZudareziveraGiftCalendar_Door* door = BonusDoor();
  if (!door || door->SpawnedGift() || door->ShowDoor()) return;
  const ZudareziveraGiftInfo bonus = GetBonusGift(CoreDateUtils::Now().Day());
  if (bonus.giftDef && !HasRedeemedGift(bonus)) door->SpawnGift(bonus);
}

// The gift's type is tested before the day: at door 25 a member gift has the member wrapping, and
// a bonus offered there on the 26th the bonus one. The result is null when the template is missing
// or has no gift component.
ZudareziveraGiftCalendar_Gift* ZudareziveraGiftCalendar::MakeGift(ZudareziveraGiftCalendar_Door& door,
                                                                  const ZudareziveraGiftInfo& gift) {
  Engine::Material* wrapping = nullptr;
  if (gift.type == GiftType::Bonus) {
    UI_Window_Notification::OpenWindow(LocalizationChartData::GetString(kBonusText), "", kBonusNoticeSeconds, "", {});
    wrapping = materialGiftBonus.get();
  } else if (gift.type == GiftType::Member) {
    wrapping = materialGiftMember.get();
  } else {
    wrapping = door.Day() == kChristmasDay ? materialGiftXmasday.get() : materialGiftDefault.get();
  }
  const Engine::GameObject* tmpl = giftTemplate.get();
  if (!tmpl || !tmpl->GetComponent<ZudareziveraGiftCalendar_Gift>()) return nullptr;
  auto* box = Engine::GameObject::Instantiate(*tmpl, door.transform(), false)->GetComponent<ZudareziveraGiftCalendar_Gift>();
  box->transform()->SetLocalPosition(Engine::Vector3::zero());
  box->transform()->SetLocalRotation(Engine::Quaternion::identity());
  box->Setup(gift, wrapping);
  CoreAudioManager::PlayUISound(audioGiftSpawn.get());
  return box;
}

void ZudareziveraGiftCalendar::OpenCalendar() {
  // Comes before the opening, or the new window would be closed along with the rest.
  KVRTWindowManager::CloseAll(true, nullptr);
  MachineWindows::OpenGiftCalendar(this);
  Dbg::Log("#GiftCalendar# window opened");
  OfferBonusGift();
}

void ZudareziveraGiftCalendar::OnDoorTapped(ZudareziveraGiftCalendar_Door* door) {
  if (_opening || !door) return;
  if (!MachineWindows::GiftCalendarExists()) {
    if (_isClose) OpenCalendar();
    return;
  }
  ZudareziveraGiftCalendar_Gift* box = door->SpawnedGift();
  if (!box) return;
  // Copied, so the callback below still has the gift if the box is gone by then.
  const ZudareziveraGiftInfo gift = box->giftInfo;
  if (gift.type == GiftType::Member) {
    const auto me = UserInfo::Me::User();
    const bool member = me && me->isMember();
    // Non-members stop here unless the chart opens member gifts to all; the box stays in place and
    // can be tapped again.
    if (!member && !GlobalChartData::GetBoolWithDefID(kMemberGiftsForAll, false)) return;
  }
  // Stays set until the callback of Open has run, so taps on every door are ignored while a box
  // opens.
  _opening = true;
  Dbg::Log("#GiftCalendar# door " + Invariant::ToString(door->Day()) + " opens gift " +
           (gift.giftDef ? gift.giftDef->defID : std::string("-1")));
  CoreAudioManager::PlayUISound((gift.type == GiftType::Member ? audioGiftOpen_Member : audioGiftOpen).get());
  const Engine::Ref<ZudareziveraGiftCalendar> self(this);
  const Engine::Ref<ZudareziveraGiftCalendar_Gift> opened(box);
  box->Open([self, opened, gift] {
    if (opened) Engine::Object::Destroy(opened->gameObject(), kGiftBoxLinger);
    if (gift.giftDef) GiftXtHandler::RedeemDailyGift(gift.giftDef->defID);
    // Runs on GCR and not on the calendar, so the wait is not tied to this object's own
    // coroutines; it tests self instead.
    if (GCR* runner = GCR::instance()) runner->StartCoroutine(WaitForGiftPopup(self));
    if (self) self->_opening = false;
  });
}

// --- after the gift popup ---

Engine::Routine ZudareziveraGiftCalendar::WaitForGiftPopup(Engine::Ref<ZudareziveraGiftCalendar> self) {
  // Looks for an open popup on each pass and takes the first it finds. After kPopupWaitSeconds it
  // gives up; no handler is then added and this gift brings no refresh.
  const float until = Engine::Time::time() + kPopupWaitSeconds;
  while (Engine::Time::time() <= until) {
    if (!self) co_return;
    KVRTWindow* popup = MachineWindows::GiftPopup();
    if (popup && popup->IsOpen()) {
      self->watchedPopup_ = popup;
      popup->OnCloseEvent.Add(self.get(), &ZudareziveraGiftCalendar::OnGiftPopupClosed);
      co_return;
    }
    co_yield nullptr;
  }
}

void ZudareziveraGiftCalendar::OnGiftPopupClosed(KVRTWindow* popup) {
  // One close gives one refresh: if the handler stayed on, the same popup opened again would
  // trigger another.
  if (popup) popup->OnCloseEvent.Remove(this, &ZudareziveraGiftCalendar::OnGiftPopupClosed);
  watchedPopup_ = nullptr;
  const Engine::Ref<ZudareziveraGiftCalendar> self(this);
  WaitController::DoAfterWait(kRefreshAfterPopup, [self] {
    if (self) self->RefreshAfterPopup();
  });
}

void ZudareziveraGiftCalendar::RefreshAfterPopup() {
  for (const Engine::Ref<ZudareziveraGiftCalendar_Door>& d : _spawnedDoors)
    if (ZudareziveraGiftCalendar_Door* door = d.get(); door && !door->ShowDoor()) door->SpawnNextGift();
  // Comes after the doors' own gifts so that these go first, as OfferBonusGift passes over a door
  // that has a box.
  OfferBonusGift();
}
