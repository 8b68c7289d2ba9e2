/*
 * Collects two device ids through installed callbacks and sends them to the server in one request,
 * at most once while the session flag stays set.
 */
#include "net/analytics/AnalyticsXtHandler.h"

#include <exception>

#include "core/logging/Dbg.h"
#include "model/UserInfoMe.h"
#include "net/connection/NetworkManager.h"

namespace {

std::string OrNone(std::string id) { return id.empty() ? "-1" : id; }

}  // namespace

void AnalyticsXtHandler::UpdateAnalyticsIds() {
  if (UserInfo::Me::HasSentAnalyticsThisSession) return;
  // Set before the ids are read, so a failed read is not tried again this session.
  UserInfo::Me::HasSentAnalyticsThisSession = true;
  const std::string attribution = AttributionId ? AttributionId() : std::string();
  std::string instance;
  try {
    if (AppInstanceId) instance = AppInstanceId();
  } catch (const std::exception& e) {
    // A failure here still lets the request go out, with "-1" in the second place.
    Dbg::LogError(std::string("Analytics: no app instance id: ") + e.what());
  }
  NetworkManager::MakeRequest("asi", {OrNone(attribution), OrNone(instance)}, true, false, true, false);
}
