/*
 * Turns window openings, closings and named events into engine analytics events, and keeps the
 * remote configuration's answers for lookup. The open and close calls share a map of open times
 * keyed by window name, so a duration needs an opening under the same name first.
 */
#include "net/RemoteAnalyticsManager.h"

#include "engine/Analytics.h"
#include "engine/Time.h"

void RemoteAnalyticsManager::LogWindowOpened(std::string_view windowName) {
  openTimes_[std::string(windowName)] = Engine::Time::realtimeSinceStartup();
  Engine::Analytics::CustomEvent("window_opened", {{"window_name", std::string(windowName)}});
}

// Calls without logOnce leave no mark, so a plain call does not stop a later logOnce call from
// sending.
void RemoteAnalyticsManager::LogEventWithUUID(std::string_view eventId, bool logOnce) {
  if (logOnce && loggedOnce_.count(eventId) != 0) return;
  if (logOnce) loggedOnce_[std::string(eventId)] = 1;
  Engine::Analytics::CustomEvent(eventId);
}

void RemoteAnalyticsManager::LogWindowClosed(std::string_view windowName) {
  double duration = -1;
  if (auto it = openTimes_.find(windowName); it != openTimes_.end()) {
    duration = static_cast<double>(Engine::Time::realtimeSinceStartup() - it->second);
    // Forgetting the time makes a second close without a new open report -1.
    openTimes_.erase(it);
  }
  Engine::Analytics::CustomEvent("window_closed", {{"window_name", std::string(windowName)}, {"duration", duration}});
}

std::optional<RemoteAnalyticsManager::RemoteConfigAnswer> RemoteAnalyticsManager::GetRemoteConfigSetting(
    std::string_view testName) {
  if (auto it = config_.find(testName); it != config_.end()) return it->second;
  return std::nullopt;
}

void RemoteAnalyticsManager::SetRemoteConfigSetting(std::string testName, RemoteConfigAnswer answer) {
  config_[std::move(testName)] = std::move(answer);
}

void RemoteAnalyticsManager::ResetForTests() {
  openTimes_.clear();
  config_.clear();
  loggedOnce_.clear();
}
