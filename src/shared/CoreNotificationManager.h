#pragma once
// Local notifications worked out from the notification chart: which apply now, when each fires
// (shifted into the allowed local hours, at most one a day, the more important kept), with the
// player's name in the text; the last computed list is readable. The computation hands nothing
// to a device. The device calls are recorded instead: `device()` is what a device's
// local-notification service would hold now (sent ones by id, with time, repeat and texts; a
// send under a held id replaces it; cancels remove).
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

  // A notification as a device would hold it; `repeatSeconds` is 0 for a one-time one.
  struct DeviceNotification {
    int32_t id = 0;
    DateTime fireDate;
    int64_t repeatSeconds = 0;
    std::string title, message;
    bool sound = false, vibrate = false, lights = false;
    std::string bigIcon;  // empty for the repeating kind, which has none
  };
  struct DeviceRecord {
    std::vector<DeviceNotification> notifications;  // in the order first sent
    bool registered = false;
  };

  // Device operations, recorded in `device()`.
  void SendNotification(int32_t id, DateTime fireDate, std::string title, std::string message, bool sound,
                        bool vibrate, bool lights, std::string bigIcon);
  void SendRepeatingNotification(int32_t id, DateTime fireDate, int64_t repeatSeconds, std::string title,
                                 std::string message, bool sound, bool vibrate, bool lights);
  void CancelNotification(int32_t identifier);
  void CancelAllNotifications() { device_.notifications.clear(); }
  void RegisterForNotifications() { device_.registered = true; }
  void ClearAllLocalNotifications() { device_.notifications.clear(); }
  const DeviceRecord& device() const { return device_; }

 protected:
  // The chart walk of the core form; `extraRule` may drop a def by id.
  std::vector<KVNotification> WorkOut(bool (*extraRule)(const std::string& defId)) const;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

 private:
  std::optional<DateTime> FireDateOf(const NotificationDef& def, const CalendarDef& calendar, DateTime nowUtc,
                                     int64_t currentTicks) const;

  void Hold(DeviceNotification notification);

  std::vector<KVNotification> scheduled_;
  DeviceRecord device_;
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
