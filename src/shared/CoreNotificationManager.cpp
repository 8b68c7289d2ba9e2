/*
 * Works out which chart notifications apply, when each fires and what it says, and keeps a
 * separate record of what was sent to the device. A recomputation runs from WorkOut, which filters
 * the defs and asks GetFireDate for a time, to ScheduleAllLocalNotifications, which keeps one per
 * day and replaces the scheduled list. It is triggered by losing focus, by pausing, or through the
 * hook that Init installs. NotificationManager puts an e-mail check and a pack rule in front of
 * the same steps. Init must run first, since the hours and the random shift come from settings.
 */
#include "shared/CoreNotificationManager.h"

#include <exception>
#include <map>

#include "core/logging/Dbg.h"
#include "data/charts/CalendarChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/NotificationChartData.h"
#include "data/defs/CalendarDef.h"
#include "data/defs/NotificationDef.h"
#include "engine/BuildSettings.h"
#include "engine/Random.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "util/InvariantNumber.h"
#include "util/core/CoreDateUtils.h"
#include "util/core/CoreSharedUtils.h"

namespace {

std::vector<std::string> SplitAtComma(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return parts;
    start = comma + 1;
  }
}

std::string ReplaceName(std::string text, const std::string& name) {
  // The search resumes after the inserted name, so a name that itself contains "{0}" is not
  // expanded again, which would never end.
  for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + name.size()))
    text.replace(at, 3, name);
  return text;
}

}  // namespace

bool CoreNotificationManager::ParseColour(const std::string& text, Colour32& out) {
  const std::vector<std::string> parts = SplitAtComma(text);
  if (parts.size() < 4) return false;
  uint8_t bytes[4];
  // The bytes are collected first and handed over together, so a bad part can't leave a
  // half-changed colour. "255,128,0,255" is accepted, "256,0,0,0" fails on range, and parts after
  // the fourth are ignored.
  for (size_t i = 0; i < 4; ++i) {
    int32_t value = 0;
    if (!Invariant::TryParseInt32(parts[i], value) || value < 0 || value > 255) return false;
    bytes[i] = static_cast<uint8_t>(value);
  }
  out = {bytes[0], bytes[1], bytes[2], bytes[3]};
  return true;
}

void CoreNotificationManager::Init() {
  START_HOUR = GlobalChartData::GetIntWithDefID("30077", 0);
  END_HOUR = GlobalChartData::GetIntWithDefID("30076", 0);
  maxRandomMinutes = GlobalChartData::GetIntWithDefID("28292", 15);
  const std::string colour = GlobalChartData::GetStringWithDefID("28731", "");
  // No colour setting leaves it 0; a bad one too, logged, instead of failing the manager's start.
  if (!colour.empty() && !ParseColour(colour, notificationColor)) Dbg::LogError("Notification colour is not four bytes: \"" + colour + "\"");
  // The hook looks the manager up at each call instead of capturing this, and does nothing when
  // there is none. The call is virtual, so a NotificationManager applies its own checks.
  CoreSharedUtils::Env().clearAndScheduleAllLocalNotifications = [] {
    if (CoreNotificationManager* manager = coreInstance()) manager->ClearAndScheduleAllLocalNotifications();
  };
}

void CoreNotificationManager::OnApplicationPause(bool paused) {
  // Leaving the app may trigger both this and the focus handler. The second run replaces the list
  // of the first, so nothing is scheduled twice.
  if (paused) ClearAndScheduleAllLocalNotifications();
}

void CoreNotificationManager::OnApplicationFocus(bool focused) {
  if (!focused) ClearAndScheduleAllLocalNotifications();
}

// Expects a time already found to be outside the allowed hours, since it doesn't test for that.
// With hours 9 to 21, 22:30 moves to 9:00 the next day and 06:15 to 9:00 the same day, but 12:00
// would also be moved to 9:00. Minutes are dropped.
DateTime CoreNotificationManager::DelayNotification(DateTime fireDate) const {
  DateTime day = fireDate.Date();
  if (fireDate.Hour() >= END_HOUR) day = day.AddDays(1);
  return day.AddHours(START_HOUR);
}

std::optional<DateTime> CoreNotificationManager::GetFireDate(const NotificationDef& def, const CalendarDef* calendar,
                                                             DateTime nowUtc, int64_t currentTicks) const {
  if (!calendar) {
    Dbg::LogError("calendarDef is NULL for ID " + def.defID);
    return std::nullopt;
  }
  // A chart's range or hour may carry the date past the last one: that notification is none.
  try {
    // Catching here confines a failed date calculation to its own def, so the walk in WorkOut goes
    // on with the others.
    return FireDateOf(def, *calendar, nowUtc, currentTicks);
  } catch (const std::exception& e) {
    Dbg::LogError("Notification " + def.defID + " has no fire date: " + e.what());
    return std::nullopt;
  }
}

// Picks the next moment in UTC at which the def's hour falls on a day its calendar allows, then
// converts it to local time and moves it into the allowed hours. The order matters: hourOfDay is a
// UTC hour, while START_HOUR and END_HOUR are local ones.
std::optional<DateTime> CoreNotificationManager::FireDateOf(const NotificationDef& def, const CalendarDef& cal,
                                                            DateTime nowUtc, int64_t currentTicks) const {
  const CalendarDef* calendar = &cal;
  DateTime candidate = nowUtc.Date().AddHours(def.hourOfDay);
  // The current hour counts as passed from its first minute: at 14:05, a def for hour 14 has to
  // wait for a later day.
  const bool hourPassed = nowUtc.Hour() >= def.hourOfDay;
  switch (calendar->dateType) {
    case CalendarDef::EDate::RANGE:
      // The end is exclusive. Take a range from 10 June 00:00 to 13 June 00:00 and hour 18. On 8
      // June the result is 10 June 18:00. On 11 June at 19:00 it is 12 June 18:00. On 12 June at
      // 19:00 the next candidate, 13 June 18:00, lies past the end, so there is none.
      if (currentTicks >= calendar->rangeEnd()) return std::nullopt;
      if (currentTicks < calendar->rangeStart()) {
        candidate = DateTime(calendar->rangeStart()).AddHours(def.hourOfDay);
      } else if (hourPassed) {
        candidate = candidate.AddDays(1);
        if (candidate.Ticks() < calendar->rangeStart() || candidate.Ticks() >= calendar->rangeEnd()) return std::nullopt;
      }
      break;
    case CalendarDef::EDate::EVERYDAY:
      if (hourPassed) candidate = candidate.AddDays(1);
      break;
    default: {
      const int32_t type = static_cast<int32_t>(calendar->dateType);
      // MONDAY 0 .. SATURDAY 5 as weekdays 1..6; SUNDAY and anything else Sunday (0).
      const int32_t weekday = type >= 0 && type <= 5 ? type + 1 : 0;
      // Adding 7 before the remainder keeps the distance from going negative. From a Friday (5) to
      // a Wednesday (3) it is (3 - 5 + 7) % 7 = 5 days.
      int32_t days = (weekday - static_cast<int32_t>(candidate.DayOfWeek()) + 7) % 7;
      // On the right weekday the candidate stays today while its hour is still ahead, and
      // otherwise moves a full week.
      if (days == 0) days = hourPassed ? 7 : 0;
      candidate = candidate.AddDays(days);
      break;
    }
  }
  // The ticks are marked as UTC again before the conversion, whichever branch built the candidate.
  DateTime local = localFromUtc(DateTime(candidate.Ticks(), DateTimeKind::Utc));
  if (local.Hour() < START_HOUR || local.Hour() >= END_HOUR) local = DelayNotification(local);
  return local;
}

std::vector<CoreNotificationManager::KVNotification> CoreNotificationManager::WorkOut(
    bool (*extraRule)(const std::string& defId)) const {
  std::vector<KVNotification> list;
  // The clocks are read once, before the loop, so all defs are judged against the same moment.
  const DateTime nowUtc = DateTime::UtcNow();
  const int64_t currentTicks = CoreDateUtils::CurrentTimeTicks();
  for (const std::string& id : NotificationChartData::GetDefIDs()) {
    auto def = NotificationChartData::GetDefWithDefID(id, false);
    if (!def) continue;
    auto calendar = CalendarChartData::GetDefWithDefID(def->calendarRefID, false);
    // A def without a calendar passes this test on purpose of the flow below: GetFireDate logs it
    // and returns no date.
    if (calendar && !calendar->IsAvailable()) continue;
    if (def->importance <= 0 || (extraRule && !extraRule(id))) continue;
    if (auto fire = GetFireDate(*def, calendar.get(), nowUtc, currentTicks)) list.push_back({def, *fire, {}});
  }
  return list;
}

// Runs in two passes: the first picks a winner for each day, the second fills in text and shift
// for the winners only. The old list is replaced even when the new one is empty.
void CoreNotificationManager::ScheduleAllLocalNotifications(std::vector<KVNotification> list) {
  std::map<int32_t, KVNotification> byDay;
  // Remembers days in the order first met, since the map would sort them by number. A replacement
  // keeps its day's place.
  std::vector<int32_t> order;
  for (KVNotification& n : list) {
    const int32_t day = n.fireDate.DayOfYear();
    auto it = byDay.find(day);
    if (it == byDay.end()) {
      order.push_back(day);
      byDay.emplace(day, std::move(n));
    } else if (n.notificationDef->importance >= it->second.notificationDef->importance) {
      it->second = std::move(n);
    }
  }
  scheduled_.clear();
  const std::string name = UserInfo::Me::UserName();
  for (int32_t day : order) {
    KVNotification n = byDay.at(day);
    n.message = ReplaceName(LocalizationChartData::GetString(n.notificationDef->localizedMessageRefID), name);
    // A setting of zero or less means no shift. The shift is added after the daily pick, so it has
    // no influence on which notification is kept.
    const int32_t shift = maxRandomMinutes > 0 ? Engine::Random::Range(0, maxRandomMinutes) : 0;
    n.fireDate = n.fireDate.AddMinutes(shift);
    scheduled_.push_back(std::move(n));
  }
}

void CoreNotificationManager::ClearAndScheduleAllLocalNotifications() { ScheduleAllLocalNotifications(WorkOut(nullptr)); }

bool NotificationManager::EmailMayNotify(const std::string& email, const std::string& domain) {
  return !email.empty() && email.find("@" + domain) != std::string::npos;
}

void NotificationManager::Init() {
  instance_ = this;
  // A domain set before Init is kept; the build setting only fills an empty one.
  if (notificationEmailDomain.empty())
    notificationEmailDomain = Engine::BuildSettings::GetString("notificationEmailDomain", "");
  CoreNotificationManager::Init();
}

void NotificationManager::ClearAndScheduleAllLocalNotifications() {
  // The device record is cleared before the e-mail check, so an account that fails it also loses
  // what was held earlier. Passing an empty list then empties scheduled() as well.
  ClearAllLocalNotifications();
  if (!EmailMayNotify(UserInfo::Me::ParentEmail.value_or(""), notificationEmailDomain)) {
    ScheduleAllLocalNotifications({});
    return;
  }
  // WorkOut takes a plain function pointer, so the lambda can't capture; it can read inPack
  // because that is static. Def "47570" applies only in a pack, "22091" only outside one.
  ScheduleAllLocalNotifications(WorkOut([](const std::string& id) {
    if (id == "47570") return inPack;
    if (id == "22091") return !inPack;
    return true;
  }));
}

void CoreNotificationManager::SendNotification(int32_t id, DateTime fireDate, std::string title, std::string message,
                                               bool sound, bool vibrate, bool lights, std::string bigIcon) {
  // The values follow the member order of DeviceNotification, so reordering that struct changes
  // what they mean here. The 0 marks a one-time notification.
  Hold({id, fireDate, 0, std::move(title), std::move(message), sound, vibrate, lights, std::move(bigIcon)});
}

void CoreNotificationManager::SendRepeatingNotification(int32_t id, DateTime fireDate, int64_t repeatSeconds,
                                                        std::string title, std::string message, bool sound,
                                                        bool vibrate, bool lights) {
  Hold({id, fireDate, repeatSeconds, std::move(title), std::move(message), sound, vibrate, lights, {}});
}

void CoreNotificationManager::CancelNotification(int32_t identifier) {
  // An id that is not held changes nothing.
  std::erase_if(device_.notifications, [identifier](const DeviceNotification& n) { return n.id == identifier; });
}

// Keeps ids unique in the record. A resend overwrites the entry where it stands, so it keeps its
// place and a one-time send can replace a repeating one; a new id goes to the end.
void CoreNotificationManager::Hold(DeviceNotification notification) {
  for (DeviceNotification& held : device_.notifications)
    if (held.id == notification.id) {
      held = std::move(notification);
      return;
    }
  device_.notifications.push_back(std::move(notification));
}
