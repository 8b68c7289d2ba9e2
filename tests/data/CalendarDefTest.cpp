// Calendars on the world clock: weekday, every-day and range windows with a time of day, the
// range across a daylight-saving change, countdown texts, store badges and the behaviours.
#include "data/defs/CalendarDef.h"

#include <gtest/gtest.h>

#include "ChartSession.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/charts/CalendarChartData.h"
#include "engine/GameObject.h"
#include "support/ScopedTimeZone.h"
#include "util/core/CoreDateUtils.h"

namespace {

// The row is taken by value because a DefID is added to it here; emplace keeps one the caller has
// already set. The dictionary has to be in place before LoadEntry, which builds the def's fields
// from it.
CalendarDef CalendarWithRow(ParsableDefBase::RowMap row) {
  CalendarDef def;
  row.emplace("DefID", "90");
  def.headerNameToDataDict = std::move(row);
  def.LoadEntry();
  return def;
}

// The lambda holds its own copy of the moment, so world time stands still until the next call. A
// captured reference would dangle as soon as this function returns.
void SetWorld(DateTime now) {
  CoreDateUtils::SetWorldClock([now] { return now; });
}

class CalendarDefTest : public ::testing::Test {
 protected:
  // The world clock is static state, so a frozen moment left behind would leak into whichever test
  // runs next in the process.
  void TearDown() override { CoreDateUtils::SetWorldClock(nullptr); }
};

// In these rows Date 0 and 6 behave as Monday and Sunday, 7 as a range, 8 as every day and 9 as a
// single moment. A range with a missing bound is open on that side, while kind 9 is not available
// through IsAvailable even on its own day.
TEST_F(CalendarDefTest, RangeWindows) {
  // The end date counts as a whole day: RangeEnd 6/30 keeps the window open through 30 June
  // 23:59:59 and closes it at 1 July 00:00.
  const ParsableDefBase::RowMap june = {{"Date", "7"}, {"RangeStart", "6/1/2024"}, {"RangeEnd", "6/30/2024"}};
  ParsableDefBase::RowMap evening = june;
  // The specific day equals the start day, so its time moves the start: the window opens on 1 June
  // at 18:00. The end stays at 1 July 00:00.
  evening["SpecificDay"] = "6/1/2024";
  evening["SpecificDayTime"] = "18:00";
  // With a specific day that is not the start day, the time moves the end instead. The window
  // opens on 1 June at 00:00 and closes on 1 July at 18:00, so 17:59:59 that day is still inside.
  ParsableDefBase::RowMap otherDay = evening;
  otherDay["SpecificDay"] = "5/3/2024";
  struct Case {
    const char* name;
    ParsableDefBase::RowMap row;
    DateTime now;
    bool available;
  } cases[] = {
      {"before the start", june, DateTime(2024, 5, 31, 23, 59, 59), false},
      {"the start", june, DateTime(2024, 6, 1), true},
      {"the whole end day", june, DateTime(2024, 6, 30, 23, 59, 59), true},
      {"the day after the end", june, DateTime(2024, 7, 1), false},
      {"start day before its time", evening, DateTime(2024, 6, 1, 17, 59, 59), false},
      {"start day at its time", evening, DateTime(2024, 6, 1, 18, 0, 0), true},
      {"end with the start's time", evening, DateTime(2024, 7, 1), false},
      {"other day: start", otherDay, DateTime(2024, 6, 1), true},
      {"other day: end plus time", otherDay, DateTime(2024, 7, 1, 17, 59, 59), true},
      {"other day: past end plus time", otherDay, DateTime(2024, 7, 1, 18, 0, 0), false},
      {"only an end: before", {{"Date", "7"}, {"RangeEnd", "6/30/2024"}}, DateTime(2000, 1, 1), true},
      {"only an end: after", {{"Date", "7"}, {"RangeEnd", "6/30/2024"}}, DateTime(2024, 7, 1), false},
      {"only a start: before", {{"Date", "7"}, {"RangeStart", "6/1/2024"}}, DateTime(2024, 5, 31), false},
      {"only a start: after", {{"Date", "7"}, {"RangeStart", "6/1/2024"}}, DateTime(2030, 1, 1), true},
      {"neither", {{"Date", "7"}}, DateTime(1990, 1, 1), true},
      {"every day", {{"Date", "8"}}, DateTime(2024, 6, 1), true},
      {"specific day", {{"Date", "9"}, {"SpecificDay", "6/1/2024"}}, DateTime(2024, 6, 1), false},
      {"no kind", {}, DateTime(2024, 6, 1), false},
      // 3 June 2024 is a Monday.
      {"Monday on a Monday", {{"Date", "0"}}, DateTime(2024, 6, 3, 12, 0, 0), true},
      {"Sunday on a Monday", {{"Date", "6"}}, DateTime(2024, 6, 3, 12, 0, 0), false},
      {"Sunday on a Sunday", {{"Date", "6"}}, DateTime(2024, 6, 2, 12, 0, 0), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The clock is set before the def is built and asked, so loading and the availability check
    // see the same moment.
    SetWorld(c.now);
    EXPECT_EQ(CalendarWithRow(c.row).IsAvailable(), c.available);
  }
}

// From Monday 3 June at noon, tomorrow is Tuesday 4 June: weekday 1 matches and weekday 0, which
// is today, does not.
TEST_F(CalendarDefTest, Tomorrow) {
  SetWorld(DateTime(2024, 6, 3, 12, 0, 0));  // a Monday
  EXPECT_TRUE(CalendarWithRow({{"Date", "1"}}).IsAvailableTomorrow());
  EXPECT_FALSE(CalendarWithRow({{"Date", "0"}}).IsAvailableTomorrow());
  EXPECT_TRUE(CalendarWithRow({{"Date", "8"}}).IsAvailableTomorrow());
  // The two questions treat a missing end differently. IsAvailable takes it as open, so the range
  // holds today, while IsAvailableTomorrow compares against an end of 0 and finds the range long
  // over.
  const CalendarDef startOnly = CalendarWithRow({{"Date", "7"}, {"RangeStart", "6/1/2024"}});
  EXPECT_TRUE(startOnly.IsAvailable());
  EXPECT_FALSE(startOnly.IsAvailableTomorrow()) << "a missing end counts as 0";
  // A range whose start and end are the same date still lasts one whole day, here the one that
  // begins at the coming midnight.
  EXPECT_TRUE(CalendarWithRow({{"Date", "7"}, {"RangeStart", "6/4/2024"}, {"RangeEnd", "6/4/2024"}}).IsAvailableTomorrow());
}

TEST_F(CalendarDefTest, SpecificMomentAndLerp) {
  const CalendarDef moment = CalendarWithRow({{"Date", "9"}, {"SpecificDay", "6/1/2024"}, {"SpecificDayTime", "18:30"}});
  EXPECT_EQ(moment.specificDayHours(), 18);
  EXPECT_EQ(moment.specificDayMinutes(), 30);
  SetWorld(DateTime(2024, 6, 1, 18, 0, 0));
  // From 18:00 to 18:30 is 30 minutes, which is 1800 seconds. The moment counts as played from the
  // exact second it is reached, as the check at 18:30:00 shows.
  EXPECT_DOUBLE_EQ(moment.TotalSecondsUntilSpecificDayTime(), 1800);
  EXPECT_FALSE(moment.HasPlayedEvent());
  SetWorld(DateTime(2024, 6, 1, 18, 30, 0));
  EXPECT_TRUE(moment.HasPlayedEvent());
  // Without a SpecificDay there is no moment to measure to, so the span is zero and not a large
  // negative or positive one.
  EXPECT_EQ(CalendarWithRow({{"Date", "9"}}).SpanUntilSpecificDayTime().Ticks(), 0);
  // A time of day that is not two parts stays 00:00.
  EXPECT_EQ(CalendarWithRow({{"SpecificDayTime", "18"}}).specificDayHours(), 0);

  // The end day counts in full here too, so the range lasts ten days, from 1 June to the end of 10
  // June. On 6 June at 00:00 five of them are gone, which gives 0.5. Stopping at the start of 10
  // June would give 5/9, about 0.556, far outside the tolerance.
  const CalendarDef tenDays = CalendarWithRow({{"Date", "7"}, {"RangeStart", "6/1/2024"}, {"RangeEnd", "6/10/2024"}});
  SetWorld(DateTime(2024, 6, 6));
  EXPECT_NEAR(tenDays.LerpValue(), 0.5f, 1e-3f);
  // Outside the range the value is clamped: 1 after the end and 0 before the start.
  SetWorld(DateTime(2025, 1, 1));
  EXPECT_FLOAT_EQ(tenDays.LerpValue(), 1.0f);
  SetWorld(DateTime(2020, 1, 1));
  EXPECT_FLOAT_EQ(tenDays.LerpValue(), 0.0f);
}

// The range holds whole local days while the device clock crosses into summer time.
class CalendarDaylightSavingTest : public CalendarDefTest {
 protected:
  // The world clock goes through DateTime::Now(), so the UTC moment a case sets is turned into
  // local time by the zone rules before the calendar sees it. SetWorld would hand over a local
  // time directly and skip that conversion.
  void SetUp() override {
    DateTime::SetUtcClockForTesting(&Clock);
    CoreDateUtils::SetWorldClock([] { return DateTime::Now(); });
  }
  // The base class first drops the world clock, which reads DateTime::Now(), and only then is the
  // UTC clock beneath it put back.
  void TearDown() override {
    CalendarDefTest::TearDown();
    DateTime::SetUtcClockForTesting(nullptr);
  }
  // Static because Clock is a static function without a fixture object to read from. A test writes
  // the moment here before it asks the calendar.
  static inline int64_t utcTicks = 0;
  static int64_t Clock() { return utcTicks; }
  // A POSIX zone rule: UTC+1 in winter and UTC+2 in summer, from the last Sunday of March to the
  // last Sunday of October. In 2024 the spring change falls on 31 March, the last day of the
  // tested range. The member lives as long as the fixture object, so the zone still holds during
  // TearDown.
  TestSupport::ScopedTimeZone zone_{"CET-1CEST,M3.5.0,M10.5.0/3"};
};

// Midnight on 1 March is 23:00 UTC the day before, but midnight on 1 April is 22:00 UTC, because
// the offset has grown by an hour. The window is thus 743 hours long and not 31 times 24; a fixed
// winter offset would close it an hour late.
TEST_F(CalendarDaylightSavingTest, RangeAcrossTheChange) {
  const CalendarDef march = CalendarWithRow({{"Date", "7"}, {"RangeStart", "3/1/2024"}, {"RangeEnd", "3/31/2024"}});
  struct Case {
    DateTime utc;
    bool available;
  } cases[] = {
      {DateTime(2024, 2, 29, 22, 59, 59), false},  // 23:59:59 winter time
      {DateTime(2024, 2, 29, 23, 0, 0), true},     // 1 March 00:00
      {DateTime(2024, 3, 31, 1, 30, 0), true},     // 03:30 summer time, just after the change
      {DateTime(2024, 3, 31, 21, 59, 59), true},   // 23:59:59 summer time
      {DateTime(2024, 3, 31, 22, 0, 0), false},    // 1 April 00:00
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utc.Ticks());
    utcTicks = c.utc.Ticks();
    EXPECT_EQ(march.IsAvailable(), c.available);
  }
}

// Countdown texts, badges and behaviours read the sample texts and calendars.
class CalendarChartTest : public charttest::ChartSession {
 protected:
  void TearDown() override {
    CoreDateUtils::SetWorldClock(nullptr);
    ChartSession::TearDown();
  }
};

// With lastDay set, less than one day left is shown as hours, minutes and seconds; from one day
// on, whole days are shown. Without it the text stays in days, even at 0. Days are cut and not
// rounded, so 3.7 gives 3. The countdown runs to the end of the range and reads zero before the
// start; the count-up text measures the time still to go until the start and reads zero once that
// has passed.
TEST_F(CalendarChartTest, CountdownAndCountupTexts) {
  const CalendarDef june = CalendarWithRow({{"Date", "7"}, {"RangeStart", "6/1/2024"}, {"RangeEnd", "6/30/2024"}});
  struct Case {
    DateTime now;
    bool lastDay;
    const char* down;
    const char* up;
  } cases[] = {
      {DateTime(2024, 6, 30, 18, 55, 57), true, "05:04:03", "00:00:00"},
      {DateTime(2024, 6, 30, 18, 55, 57), false, "0 days left", "0 days left"},
      {DateTime(2024, 6, 27, 7, 12, 0), false, "3 days left", "0 days left"},    // 3.7 days
      {DateTime(2024, 6, 29, 19, 12, 0), true, "1 day left", "00:00:00"},        // 1.2 days
      {DateTime(2024, 5, 31, 20, 0, 0), true, "00:00:00", "04:00:00"},
      {DateTime(2024, 5, 30, 20, 0, 0), false, "0 days left", "1 day"},
      {DateTime(2024, 5, 20, 0, 0, 0), false, "0 days left", "12 days"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now.Ticks());
    SetWorld(c.now);
    EXPECT_EQ(june.GetCountdownText(c.lastDay), c.down);
    EXPECT_EQ(june.GetCountupText(c.lastDay), c.up);
  }
}

// Blue goes with the new and last-day texts, orange with the days left. Half days round to the
// even number, so 2.5 gives 2 and 3.5 gives 4, unlike the countdown text, which cuts. Ten days
// after its start the long range still counts as new; 71 days after it, with months left, it has
// no badge.
TEST_F(CalendarChartTest, StoreBadge) {
  const Engine::Color blue(0.0f, 161.0f / 255.0f, 1.0f, 1.0f);
  const Engine::Color orange(1.0f, 132.0f / 255.0f, 0.0f, 1.0f);
  const CalendarDef longRange = CalendarWithRow({{"Date", "7"}, {"RangeStart", "5/1/2024"}, {"RangeEnd", "12/31/2024"}});
  const CalendarDef june = CalendarWithRow({{"Date", "7"}, {"RangeStart", "6/1/2024"}, {"RangeEnd", "6/30/2024"}});
  struct Case {
    const char* name;
    const CalendarDef& calendar;
    DateTime now;
    bool shown;
    const char* text;
    Engine::Color colour;
  } cases[] = {
      {"new", longRange, DateTime(2024, 5, 11), true, "New!", blue},
      {"not begun", june, DateTime(2024, 5, 20), false, "", Engine::Color()},
      {"last day", june, DateTime(2024, 6, 30, 12, 0, 0), true, "Last day!", blue},
      {"two and a half days", june, DateTime(2024, 6, 28, 12, 0, 0), true, "2 days left", orange},
      {"three and a half days", june, DateTime(2024, 6, 27, 12, 0, 0), true, "4 days left", orange},
      {"long past its start", longRange, DateTime(2024, 7, 11), false, "", Engine::Color()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetWorld(c.now);
    Engine::GameObject* group = Engine::GameObject::Create("Group");
    // Text and colour start out empty, so the cases without a badge also prove that nothing was
    // written to them. A new group for each case keeps one case's active state out of the next.
    CalendarDef::StoreStatus status{group, "", Engine::Color()};
    c.calendar.SetCalandarStatus(status);
    EXPECT_EQ(group->activeSelf(), c.shown);
    EXPECT_EQ(status.labelStoreStatus, c.text);
    EXPECT_EQ(status.spriteStoreStatusBG, c.colour);
  }
}

TEST_F(CalendarChartTest, EnablingBehaviours) {
  SetWorld(DateTime(2024, 6, 10));
  Engine::GameObject* owner = Engine::GameObject::Create("Owner");
  Engine::GameObject* target = Engine::GameObject::Create("Target");
  Engine::GameObject* off = Engine::GameObject::Create("Off");
  auto* enabling = owner->AddComponent<CalendarChartEnabling>();
  enabling->calendarID = "90402";  // in 2100
  enabling->gameObjectReference = target;
  enabling->groupOffIfAvailable = off;
  // Switched off by hand first, so that finding it active after MStart proves the behaviour turned
  // it on.
  off->SetActive(false);
  enabling->MStart();
  EXPECT_FALSE(target->activeSelf());
  EXPECT_TRUE(off->activeSelf());

  enabling->calendarID = "90400";  // June 2024
  enabling->MStart();
  EXPECT_TRUE(target->activeSelf());
  EXPECT_FALSE(off->activeSelf());

  // An unknown id is treated like a calendar that is not available. The target was left active by
  // the step before, so its change is visible, and the log line names the owning object.
  enabling->calendarID = "55555";
  enabling->MStart();
  EXPECT_FALSE(target->activeSelf());
  EXPECT_EQ(Logged("Failed to find CalendarChartEnabling def Owner"), 1u);

  Engine::GameObject* a = Engine::GameObject::Create("A");
  Engine::GameObject* b = Engine::GameObject::Create("B");
  auto* multiple = owner->AddComponent<CalendarChartEnablingMultiple>();
  multiple->startDisabled = true;
  // Each group holds a calendar id, the objects to switch on and those to switch off. The second
  // group names the same two objects the other way round, so applying it as well would reverse the
  // expected result.
  multiple->calendarGroups = {{"90401", {a}, {b}}, {"90402", {b}, {a}}};
  multiple->MStart();
  EXPECT_TRUE(a->activeSelf()) << "the later group's calendar is not available and changes nothing";
  EXPECT_FALSE(b->activeSelf());
}

// The id has no def, so there is no moment to wait for. One MStart and one MUpdate still send the
// message exactly once, carrying the id as it was set.
TEST_F(CalendarChartTest, SpecificDayTimeAnnouncesAMissingCalendarOnItsFirstFrame) {
  std::vector<std::string> heard;
  CoreMessageManager::AddListener<SpecificDayTimeMessage>(
      [&heard](SpecificDayTimeMessage& m) { heard.push_back(m.calendarDefId); });
  auto* behaviour = Engine::GameObject::Create("Moment")->AddComponent<CalendarChartSpecificDayTime>();
  behaviour->calendarDefID = "55555";
  behaviour->MStart();
  behaviour->MUpdate();
  EXPECT_EQ(heard, (std::vector<std::string>{"55555"}));
}

TEST_F(CalendarChartTest, TickerCountsDownOnItsLabelsAndActsOnceAtZero) {
  Engine::GameObject* owner = Engine::GameObject::Create("Countdown");
  auto* ticker = owner->AddComponent<CalendarChartSpecificDayTimeTicker>();
  ticker->calendarDefID = "90400";  // June 2024: the range ends at 1 July 00:00
  ticker->mode = CalendarChartSpecificDayTimeTicker::Mode::EndDate;
  // Each label sits on an object of its own. Only three are assigned; the ticker has to cope with
  // the others being unset.
  auto label = [](const char* name) { return Engine::GameObject::Create(name)->AddComponent<Engine::UILabel>(); };
  ticker->labelNgui = label("all");
  ticker->daysLabel = label("days");
  ticker->secondsLabel = label("seconds");
  int zeros = 0;
  ticker->Setup([&zeros] { ++zeros; });

  // From 29 June 22:00 to 1 July 00:00 is one day and two hours, shown as days, hours, minutes and
  // seconds in the joined label.
  SetWorld(DateTime(2024, 6, 29, 22, 0, 0));
  ticker->MUpdate();
  EXPECT_EQ(ticker->labelNgui->text, "01:02:00:00");
  EXPECT_EQ(ticker->daysLabel->text, "01");
  SetWorld(DateTime(2024, 6, 30, 23, 59, 57));
  ticker->MUpdate();
  EXPECT_EQ(ticker->labelNgui->text, "00:00:00:03");
  EXPECT_EQ(ticker->currentSeconds(), 3);
  EXPECT_EQ(zeros, 0);

  // Past the end: the joined label shows zeros, the single ones keep their last text.
  SetWorld(DateTime(2024, 7, 2));
  // The second update is there for the action: it finds the countdown still at zero and must not
  // run the callback again.
  ticker->MUpdate();
  ticker->MUpdate();
  EXPECT_EQ(ticker->labelNgui->text, "00:00:00:00");
  EXPECT_EQ(ticker->secondsLabel->text, "03");
  EXPECT_EQ(zeros, 1) << "the action runs once";

  // An inactive object shows nothing new.
  owner->SetActive(false);
  // The clock goes back to a moment with 26 hours left, so an active ticker would write
  // 01:02:00:00. The zeros staying in place prove that the update did nothing.
  SetWorld(DateTime(2024, 6, 29, 22, 0, 0));
  ticker->MUpdate();
  EXPECT_EQ(ticker->labelNgui->text, "00:00:00:00");
}

}  // namespace
