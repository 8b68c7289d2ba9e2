#pragma once
// Tells the game server the player's analytics ids ("asi": the install-attribution device id and
// the remote analytics app instance id, "-1" for an empty one), once per session. The ids come
// from device services that install their readers here; unset, they read as empty.
#include <functional>
#include <string>

class AnalyticsXtHandler {
 public:
  inline static std::function<std::string()> AttributionId;
  // Throws when the instance id cannot be had (logged, read as empty).
  inline static std::function<std::string()> AppInstanceId;
  static void UpdateAnalyticsIds();
};
