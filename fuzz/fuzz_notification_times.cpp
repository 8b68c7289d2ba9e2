// Notification fire times from any rows, settings and clock. Input: the start and end hours, the
// def's hour and calendar kind, the range's start and end ticks and the clock's ticks. A fire
// time is none or lies in the allowed local hours (when they make a window); nothing throws.
#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "FuzzInput.h"
#include "FuzzLog.h"
#include "FuzzRuntime.h"
#include "shared/CoreNotificationManager.h"
#include "data/defs/CalendarDef.h"
#include "data/defs/NotificationDef.h"
#include "engine/GameObject.h"
#include "util/DateTime.h"

namespace {

int64_t AnyTicks(FuzzInput& in) {
  return static_cast<int64_t>(in.Take<uint64_t>() % static_cast<uint64_t>(DateTime::MaxTicks + 1));
}

CoreNotificationManager& Manager() {
  static CoreNotificationManager* manager = [] {
    // A zone with summer time, set before the runtime starts any thread.
    setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
    tzset();
    SharedFuzzRuntime("fuzz_notification_times.XXXXXX");
    return Engine::GameObject::Create("Notifications")->AddComponent<CoreNotificationManager>();
  }();
  return *manager;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SilenceLogs();
  CoreNotificationManager& manager = Manager();
  FuzzInput in(data, size);
  manager.START_HOUR = in.Byte() % 26;
  manager.END_HOUR = in.Byte() % 26;
  NotificationDef def;
  def.defID = "1";
  def.hourOfDay = static_cast<int8_t>(in.Byte());
  CalendarDef calendar;
  calendar.dateType = static_cast<CalendarDef::EDate>(static_cast<int8_t>(in.Byte()) % 12);
  const int64_t start = AnyTicks(in);
  calendar.SetRange(start, AnyTicks(in));
  const DateTime now(AnyTicks(in), DateTimeKind::Utc);
  const std::optional<DateTime> fire = manager.GetFireDate(def, &calendar, now, now.Ticks());
  const bool window = manager.START_HOUR < manager.END_HOUR && manager.END_HOUR <= 24;
  if (fire && window) FUZZ_CHECK(fire->Hour() >= manager.START_HOUR && fire->Hour() < manager.END_HOUR);
  return 0;
}
