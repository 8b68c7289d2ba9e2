// Fire times of local notifications in fixed time zones, the allowed hours, one a day by
// importance, the colour setting and the parent e-mail gate.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "shared/CoreNotificationManager.h"
#include "shared/CoreStatics.h"
#include "data/defs/CalendarDef.h"
#include "data/defs/NotificationDef.h"
#include "engine/GameObject.h"
#include "support/TestRuntime.h"

namespace {

// Local time of a fixed zone, UTC-5 (the process's TZ is not changed while threads may read it).
DateTime FiveHoursWest(DateTime utc) { return DateTime(utc.Ticks() - 5 * TimeSpan::TicksPerHour, DateTimeKind::Local); }
// Keeps the ticks and changes only the kind, so local and UTC hours read the same in the expected
// times.
DateTime Greenwich(DateTime utc) { return DateTime(utc.Ticks(), DateTimeKind::Local); }

// Gives each test a fresh manager with the hour window wide open, no random shift and a fixed
// zone, so that fire times can be compared to the minute. Tests that need a narrower window or
// another zone change those settings themselves.
class CoreNotificationManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCoreStatics();
    manager_ = Engine::GameObject::Create("Notifications")->AddComponent<NotificationManager>();
    manager_->START_HOUR = 0;
    manager_->END_HOUR = 24;
    manager_->maxRandomMinutes = 1;  // no shift
    CoreNotificationManager::localFromUtc = &Greenwich;
  }
  // The conversion is a static function pointer that outlives the fixture; without putting the
  // real one back, later tests in the process would go on using a fixed zone.
  void TearDown() override {
    CoreNotificationManager::localFromUtc = &DateTime::LocalFromUtc;
    ResetCoreStatics();
  }

  static std::shared_ptr<NotificationDef> Def(const char* id, int32_t hour, int32_t importance = 1) {
    auto def = std::make_shared<NotificationDef>();
    def->defID = id;
    def->hourOfDay = hour;
    def->importance = importance;
    return def;
  }
  static CalendarDef Calendar(CalendarDef::EDate type) {
    CalendarDef c;
    c.dateType = type;
    return c;
  }
  // An empty date becomes "none", so one string comparison covers both a time and the lack of one.
  static std::string Show(const std::optional<DateTime>& d) {
    if (!d) return "none";
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", d->Year(), d->Month(), d->Day(), d->Hour(), d->Minute());
    return text;
  }

  TestRuntime t_;
  NotificationManager* manager_ = nullptr;
};

// The end hour is already outside: with 9 to 21, a time of 21:00 moves. Times before the start
// stay on their day, while times at or after the end go to the next day, across a year's end too.
TEST_F(CoreNotificationManagerTest, OutsideTheAllowedHoursMovesToTheStartHour) {
  manager_->START_HOUR = 9;
  manager_->END_HOUR = 21;
  struct Case {
    DateTime local;
    const char* want;
  } cases[] = {
      {DateTime(2026, 3, 10, 22, 30), "2026-03-11 09:00"},
      {DateTime(2026, 3, 10, 6, 0), "2026-03-10 09:00"},
      {DateTime(2026, 3, 10, 21, 0), "2026-03-11 09:00"},
      {DateTime(2026, 12, 31, 23, 0), "2027-01-01 09:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(Show(manager_->DelayNotification(c.local)), c.want);
  }
  // Through the fire time: 22:30 UTC is 17:30 at UTC-5, inside the hours; 03:00 UTC is 22:00.
  CoreNotificationManager::localFromUtc = &FiveHoursWest;
  const CalendarDef everyday = Calendar(CalendarDef::EDate::EVERYDAY);
  // The definition's hour is in UTC. At 08:00 UTC the hour 22 is still ahead today, which is 17:00
  // local and needs no move.
  EXPECT_EQ(Show(manager_->GetFireDate(*Def("1", 22), &everyday, DateTime(2026, 3, 10, 8, 0), 0)), "2026-03-10 17:00");
  // Hour 3 has passed by 08:00 UTC, so the next one is March 11 at 03:00 UTC. That is March 10 at
  // 22:00 local, past the end hour, and so it moves to 09:00 on March 11.
  EXPECT_EQ(Show(manager_->GetFireDate(*Def("1", 3), &everyday, DateTime(2026, 3, 10, 8, 0), 0)), "2026-03-11 09:00");
}

// A fire time must lie strictly after now: at exactly 17:00 the daily kind already goes to
// tomorrow. The weekly kind waits seven days once its hour has passed, so Tuesday the 10th at
// 18:00 gives the 17th.
TEST_F(CoreNotificationManagerTest, FireDateByCalendarKind) {
  const CalendarDef everyday = Calendar(CalendarDef::EDate::EVERYDAY);
  const CalendarDef tuesday = Calendar(CalendarDef::EDate::TUESDAY);  // 2026-03-10 is a Tuesday
  const CalendarDef sunday = Calendar(CalendarDef::EDate::SUNDAY);
  // 42 is cast in to reach the fallback for a kind the code does not know.
  const CalendarDef odd = Calendar(static_cast<CalendarDef::EDate>(42));
  struct Case {
    const char* name;
    const CalendarDef* calendar;
    DateTime nowUtc;
    const char* want;
  } cases[] = {
      {"everyday before the hour", &everyday, DateTime(2026, 3, 10, 16, 59), "2026-03-10 17:00"},
      {"everyday at the hour", &everyday, DateTime(2026, 3, 10, 17, 0), "2026-03-11 17:00"},
      {"weekly today, hour ahead", &tuesday, DateTime(2026, 3, 10, 10, 0), "2026-03-10 17:00"},
      {"weekly today, hour passed", &tuesday, DateTime(2026, 3, 10, 18, 0), "2026-03-17 17:00"},
      {"weekly sunday", &sunday, DateTime(2026, 3, 10, 18, 0), "2026-03-15 17:00"},
      {"unknown kind means sunday", &odd, DateTime(2026, 3, 10, 18, 0), "2026-03-15 17:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Show(manager_->GetFireDate(*Def("1", 17), c.calendar, c.nowUtc, 0)), c.want);
  }

  CalendarDef range = Calendar(CalendarDef::EDate::RANGE);
  // 2026-03-12 to 2026-03-14.
  range.SetRange(DateTime(2026, 3, 12).Ticks(), DateTime(2026, 3, 14).Ticks());
  struct RangeCase {
    DateTime now;
    const char* want;
  } ranges[] = {
      {DateTime(2026, 3, 10, 8, 0), "2026-03-12 17:00"},   // before: the start plus the hour
      {DateTime(2026, 3, 12, 18, 0), "2026-03-13 17:00"},  // inside, hour passed: tomorrow
      {DateTime(2026, 3, 13, 18, 0), "none"},              // tomorrow is the end
      {DateTime(2026, 3, 14, 0, 0), "none"},               // at the end
  };
  for (const RangeCase& c : ranges) {
    SCOPED_TRACE(Show(c.now));
    // For a range the current time is also passed as ticks in the last argument; the other kinds
    // above get by with 0 there. Both values come from the same c.now so that they agree.
    EXPECT_EQ(Show(manager_->GetFireDate(*Def("1", 17), &range, c.now, c.now.Ticks())), c.want);
  }

  // A missing calendar is reported in the log with the definition's id and gives an empty date
  // instead of a crash.
  EXPECT_EQ(Show(manager_->GetFireDate(*Def("77", 17), nullptr, DateTime(2026, 3, 10), 0)), "none");
  EXPECT_TRUE(t_.log().Contains("calendarDef is NULL for ID 77"));
}

TEST_F(CoreNotificationManagerTest, OneADayTheMoreImportantOrTheLaterOfEqualImportance) {
  const DateTime day(2026, 3, 10, 17, 0);
  struct Case {
    int32_t first, second;
    const char* kept;
  } cases[] = {{3, 3, "b"}, {3, 2, "a"}, {2, 3, "b"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kept);
    // "a" at 17:00 and "b" at 18:00 compete for the same day, while "c" is alone on the next one
    // and stays in spite of its low importance. With importances 3 and 2 the earlier "a" wins;
    // with 3 and 3 the later "b" does.
    manager_->ScheduleAllLocalNotifications({{Def("a", 17, c.first), day, {}},
                                             {Def("b", 18, c.second), day.AddHours(1), {}},
                                             {Def("c", 17, 1), day.AddDays(1), {}}});
    // The manager is shared by the three cases, so a size of 2 each time also shows that a new
    // call replaces the former schedule. It is an ASSERT because the lines below index the list.
    ASSERT_EQ(manager_->scheduled().size(), 2u);
    EXPECT_EQ(manager_->scheduled()[0].notificationDef->defID, c.kept);
    EXPECT_EQ(manager_->scheduled()[1].notificationDef->defID, "c");
  }
}

// The device calls leave what a device's notification service would hold: the one-time and the
// repeating kind with their times, repeats and texts, a send under a held id replacing it.
TEST_F(CoreNotificationManagerTest, DeviceCallsAreRecordedAsADeviceWouldHoldThem) {
  const DateTime at(2026, 3, 10, 9, 30, 0, 0, DateTimeKind::Local);
  manager_->RegisterForNotifications();
  // The three flags are sound, vibration and lights in that order, shown as "S-L" below.
  manager_->SendNotification(7, at, "Title", "Pip, your den misses you", true, false, true, "icon_big");
  manager_->SendRepeatingNotification(8, at.AddHours(2), 86400, "Daily", "Spin the wheel", false, true, false);
  using Device = CoreNotificationManager::DeviceNotification;
  // Reads the device's list anew at each call, so the same lambda can be used after each change.
  const auto held = [this] {
    std::vector<std::string> out;
    for (const Device& n : manager_->device().notifications)
      out.push_back(std::to_string(n.id) + " " + Show(n.fireDate) + " every " + std::to_string(n.repeatSeconds) + " s [" +
                    n.title + "] [" + n.message + "] " + (n.sound ? "S" : "-") + (n.vibrate ? "V" : "-") +
                    (n.lights ? "L" : "-") + " [" + n.bigIcon + "]");
    return out;
  };
  EXPECT_TRUE(manager_->device().registered);
  EXPECT_EQ(held(), (std::vector<std::string>{
                        "7 2026-03-10 09:30 every 0 s [Title] [Pip, your den misses you] S-L [icon_big]",
                        "8 2026-03-10 11:30 every 86400 s [Daily] [Spin the wheel] -V- []",
                    }));
  // Id 8 held a repeating notification. The one-time send replaces it whole, so the repeat goes
  // back to 0 and the vibration flag is gone as well.
  manager_->SendNotification(8, at.AddDays(1), "Again", "Later", false, false, false, "");
  manager_->CancelNotification(7);
  // Id 99 was never sent; cancelling it must leave the others alone.
  manager_->CancelNotification(99);
  EXPECT_EQ(held(), (std::vector<std::string>{"8 2026-03-11 09:30 every 0 s [Again] [Later] --- []"}));
  manager_->SendNotification(1, at, "a", "b", false, false, false, "");
  manager_->CancelAllNotifications();
  EXPECT_TRUE(held().empty());
  // Something must be held again, or the clear below would pass on a list that is already empty.
  manager_->SendNotification(2, at, "a", "b", false, false, false, "");
  manager_->ClearAllLocalNotifications();
  EXPECT_TRUE(held().empty());
}

TEST_F(CoreNotificationManagerTest, ColourSettingAndEmailGate) {
  struct ColourCase {
    const char* text;
    bool ok;
  } colours[] = {{"10,20,30,40", true}, {"10,20,30,40,50", true}, {"10,20,30", false},
                 {"10,20,30,256", false}, {"", false}, {"a,b,c,d", false}};
  for (const ColourCase& c : colours) {
    SCOPED_TRACE(c.text);
    CoreNotificationManager::Colour32 colour;
    // Needs at least four numbers, each fitting a byte: a fifth is ignored, while three numbers,
    // 256 or letters fail.
    EXPECT_EQ(CoreNotificationManager::ParseColour(c.text, colour), c.ok);
    // The alpha is the fourth number, 40. After a failed parse it is still 0, even for
    // "10,20,30,256", where only that last number is wrong.
    EXPECT_EQ(colour.a, c.ok ? 40 : 0);
  }
  // Without a global chart the colour setting is absent: the colour stays 0, quietly, Init ends.
  manager_->Init();
  EXPECT_FALSE(t_.log().Contains("Notification colour is not four bytes"));
  EXPECT_EQ(CoreNotificationManager::notificationColor.r, 0);

  struct EmailCase {
    const char* email;
    bool may;
  } emails[] = {{"mum@family.example", true}, {"mum@other.example", false}, {"family.example", false}, {"", false}};
  for (const EmailCase& c : emails) {
    SCOPED_TRACE(c.email);
    // The part after the '@' has to match the domain. The bare "family.example" is refused
    // although its text equals the domain, which a plain comparison of endings would accept.
    EXPECT_EQ(NotificationManager::EmailMayNotify(c.email, "family.example"), c.may);
  }
}

}  // namespace
