/*
 * Turns engine analytics on late, once the loaded data allows it. Start launches a routine that
 * polls the core, reads one global and either ends or enables the service.
 */
#include "net/analytics/AnalyticsSwitchOn.h"

#include "core/Core.h"
#include "core/logging/Dbg.h"
#include "data/charts/GlobalChartData.h"
#include "engine/Analytics.h"

namespace {
constexpr std::string_view kEngineAnalyticsOn = "57821";
}

void AnalyticsSwitchOn::Start() {
  SceneBehaviour::Start();
  StartCoroutine(SwitchOnWhenLoaded());
}

Engine::Routine AnalyticsSwitchOn::SwitchOnWhenLoaded() {
  while (!Core::Loaded()) co_yield nullptr;
  // Read only after the wait, as the setting comes from chart data; a missing entry leaves
  // analytics off.
  const bool on = GlobalChartData::GetBoolWithDefID(kEngineAnalyticsOn, false);
  Dbg::Log(std::string("AnalyticsSwitchOn: engine analytics ") + (on ? "True" : "False"));
  if (!on) co_return;
  Engine::Analytics::SetEnabled(true);
  Engine::Analytics::ResumeInitialization();
}
