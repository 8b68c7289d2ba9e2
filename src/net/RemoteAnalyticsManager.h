#pragma once
// The remote analytics manager, least form: the window events and the A/B answers of the remote
// configuration. Answers are set by whoever holds the configuration (tests set them).
#include <map>
#include <optional>
#include <string>
#include <string_view>

class RemoteAnalyticsManager {
 public:
  struct RemoteConfigAnswer {
    bool active = false;
    std::string testType;
    std::string testData;
  };
  // "window_opened" with "window_name"; notes the open time (real seconds).
  static void LogWindowOpened(std::string_view windowName);
  // "window_closed" with "window_name" and "duration": seconds since the noted open, or -1.
  static void LogWindowClosed(std::string_view windowName);
  // The answer for a test, none when the configuration has no entry for it.
  static std::optional<RemoteConfigAnswer> GetRemoteConfigSetting(std::string_view testName);
  static void SetRemoteConfigSetting(std::string testName, RemoteConfigAnswer answer);
  // An event with the player's identity and no parameters; with `logOnce` only its first time.
  static void LogEventWithUUID(std::string_view eventId, bool logOnce);
  static void ResetForTests();

 private:
  inline static std::map<std::string, float, std::less<>> openTimes_;
  inline static std::map<std::string, RemoteConfigAnswer, std::less<>> config_;
  inline static std::map<std::string, int, std::less<>> loggedOnce_;
};
