#pragma once
// Local notifications worked out from the notification chart: which apply now, when each fires
// (shifted into the allowed local hours, at most one a day, the more important kept), with the
// player's name in the text. The device calls are empty; the last computed list is readable.
// `NotificationManager` adds the parent e-mail gate (`notificationEmailDomain`).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/CoreManagerBase.h"
#include "util/DateTime.h"

class NotificationDef;
class CalendarDef;

// 8-bit red, green, blue and alpha.
struct NotificationColour32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
};

class CoreNotificationManager : public CoreManagerBase<CoreNotificationManager> {
  KVRT_TYPE(CoreNotificationManager, CoreManagerBase<CoreNotificationManager>, "CoreNotificationManager")

 public:
  struct KVNotification {
    std::shared_ptr<const NotificationDef> notificationDef;
    DateTime fireDate;
    std::string message;  // filled when scheduled
  };
  enum class NotificationExecuteMode : int32_t { Inexact = 0, Exact = 1, ExactAndAllowWhileIdle = 2 };

  using Colour32 = NotificationColour32;
  // The accent colour of notifications.
  inline static Colour32 notificationColor;

  // UTC to local wall time; the process's time zone (TZ) unless a test fixes an offset.
  inline static DateTime (*localFromUtc)(DateTime utc) = &DateTime::LocalFromUtc;

  int32_t START_HOUR = 0;
  int32_t END_HOUR = 0;
  int32_t maxRandomMinutes = 15;

  // Reads the hours, the colour and the random shift from the global settings; a bad colour is
  // logged and leaves it 0.
  void Init() override;
  virtual void ClearAndScheduleAllLocalNotifications();

  // The fire time in local time, or none (no calendar: logged).
  std::optional<DateTime> GetFireDate(const NotificationDef& def, const CalendarDef* calendar, DateTime nowUtc,
                                      int64_t currentTicks) const;
  // Moves a local time outside [START_HOUR, END_HOUR) to START_HOUR of the same or next day.
  DateTime DelayNotification(DateTime fireDate) const;
  // One per day of the year; a later one of at least the kept importance replaces it. Fills the
  // texts and the random shift; the result is `scheduled()`.
  void ScheduleAllLocalNotifications(std::vector<KVNotification> list);
  const std::vector<KVNotification>& scheduled() const { return scheduled_; }

  // Reads "r,g,b,a" into `out`; false (out untouched) for fewer than four parts or a non-byte.
  static bool ParseColour(const std::string& text, Colour32& out);

  // Device operations: nothing to post to here.
  void CancelAllNotifications() {}
  void RegisterForNotifications() {}
  void ClearAllLocalNotifications() {}

 protected:
  // The chart walk of the core form; `extraRule` may drop a def by id.
  std::vector<KVNotification> WorkOut(bool (*extraRule)(const std::string& defId)) const;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

 private:
  std::optional<DateTime> FireDateOf(const NotificationDef& def, const CalendarDef& calendar, DateTime nowUtc,
                                     int64_t currentTicks) const;

  std::vector<KVNotification> scheduled_;
};

class NotificationManager : public CoreNotificationManager {
  KVRT_TYPE(NotificationManager, CoreNotificationManager, "NotificationManager")

 public:
  static NotificationManager* instance() { return instance_.get(); }

  // The domain an account's parent e-mail must carry ("@" + domain) for notifications; the
  // setting "notificationEmailDomain" when left empty. An empty domain still needs the "@".
  std::string notificationEmailDomain;
  // Whether the local player is in a pack (the pack manager's word, set by it).
  inline static bool inPack = false;

  void Init() override;
  void ClearAndScheduleAllLocalNotifications() override;
  static bool EmailMayNotify(const std::string& email, const std::string& domain);

  // Clears the class-level state (tests).
  static void ResetStatics() {
    instance_ = nullptr;
    inPack = false;
    notificationColor = {};
  }

 private:
  inline static Engine::Ref<NotificationManager> instance_;
};
