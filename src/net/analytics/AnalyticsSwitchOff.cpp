/*
 * Switches off the engine's analytics service and its side features. AnalyticsSwitchOn may later
 * enable the service and resume its start-up, but it leaves the other switches set here as they
 * are.
 */
#include "net/analytics/AnalyticsSwitchOff.h"

#include "core/logging/Dbg.h"
#include "engine/Analytics.h"

void AnalyticsSwitchOff::OnBeforeFirstSceneLoad() {
  Dbg::Log("AnalyticsSwitchOff: engine analytics off before the first scene");
  Engine::Analytics::SetEnabled(false);
  Engine::Analytics::SetDeviceStatsEnabled(false);
  Engine::Analytics::SetInitializeOnStartup(false);
  Engine::Analytics::SetLimitUserTracking(true);
  Engine::Analytics::SetPerformanceReportingEnabled(false);
}
