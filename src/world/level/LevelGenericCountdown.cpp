/*
 * Each frame either removes the panel, leaves it as it is, or refreshes its label and visibility,
 * depending on the state of one calendar. The calendar is looked up once at start and held; a null
 * pointer is what stops the updates, both after a failed lookup and after the shut-down.
 */
#include "world/level/LevelGenericCountdown.h"

#include "core/logging/Dbg.h"
#include "data/charts/CalendarChartData.h"
#include "data/defs/CalendarDef.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/WidgetKit.h"
#include "util/DateTime.h"
#include "util/scene/Billboard.h"

Engine::MemberTable LevelGenericCountdown::MakeMemberTable() {
  using C = LevelGenericCountdown;
  return Engine::MemberTableBuilder<C>("LevelGenericCountdown")
      .Field("groupCountdown", &C::groupCountdown)
      .Field("textCountdown", &C::textCountdown)
      .Field("calendarDefID", &C::calendarDefID)
      .Field("colorTimer", &C::colorTimer)
      .Field("colorTimerAlmostOver", &C::colorTimerAlmostOver)
      .Field("useBillboard", &C::useBillboard)
      .Field("billboard", &C::billboard)
      .Build();
}
KVRT_BUNDLE_COMPONENT(LevelGenericCountdown);

LevelGenericCountdown::LevelGenericCountdown(const LevelGenericCountdown& other)
    : ManagedBehaviour(other),
      groupCountdown(other.groupCountdown),
      textCountdown(other.textCountdown),
      calendarDefID(other.calendarDefID),
      colorTimer(other.colorTimer),
      colorTimerAlmostOver(other.colorTimerAlmostOver),
      useBillboard(other.useBillboard),
      billboard(other.billboard) {}

LevelGenericCountdown::~LevelGenericCountdown() = default;

// Only switches the billboard on; with `useBillboard` false, it keeps whatever state it already
// had.
void LevelGenericCountdown::MAwake() {
  ManagedBehaviour::MAwake();
  if (useBillboard)
    if (Billboard* b = billboard.get()) b->SetEnabled(true);
}

void LevelGenericCountdown::MStart() {
  ManagedBehaviour::MStart();
  calendar_ = CalendarChartData::GetDefWithDefID(calendarDefID, false);
  if (!calendar_) Dbg::LogWarning("LevelGenericCountdown: no calendar " + calendarDefID + "; the countdown stays hidden");
}

void LevelGenericCountdown::MUpdate() {
  ManagedBehaviour::MUpdate();
  if (!calendar_) return;
  // Only a range with a set end may destroy the object. For another kind of calendar, negative
  // time left merely hides the group further down.
  const bool ranged = calendar_->dateType == CalendarDef::EDate::RANGE && calendar_->RangeEnd() > 0;
  const TimeSpan left = calendar_->TimeToRangeEnd();
  // An available range always has time left; its end is seen as the range no longer available.
  if (ranged && left.Ticks() < 0) {
    ShutDown();
    return;
  }
  // Before the start, label and group are left untouched, so the group shows nothing only if it
  // was set up inactive.
  if (!calendar_->IsAvailable()) return;
  if (Engine::UILabel* label = textCountdown.get()) {
    label->text = calendar_->GetCountdownText(true);
    // With 23 hours left, this picks the almost-over colour; with exactly 24 it still picks the
    // normal one.
    label->color = left.TotalDays() < 1 ? colorTimerAlmostOver : colorTimer;
  }
  if (Engine::GameObject* group = groupCountdown.get()) group->SetActive(left.Ticks() >= 0);
}

// Drops the calendar first, so an update that still arrives before the object is gone returns
// early.
void LevelGenericCountdown::ShutDown() {
  calendar_.reset();
  Engine::Object::Destroy(gameObject());
}
