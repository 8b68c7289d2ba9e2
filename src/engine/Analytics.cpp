/*
 * Passes custom events to one replaceable sink and holds the service's switches, of which only
 * enabled and initialised gate CustomEvent. The state is in atomics, so events can be sent from
 * other threads while the main thread changes a switch.
 */
#include "engine/Analytics.h"

#include <atomic>

namespace Engine {

namespace {
std::atomic<AnalyticsSink*> gSink{nullptr};
std::atomic<bool> gEnabled{true};
std::atomic<bool> gDeviceStats{true};
std::atomic<bool> gInitializeOnStartup{true};
std::atomic<bool> gInitialized{true};
std::atomic<bool> gResumed{false};
std::atomic<bool> gLimitUserTracking{false};
std::atomic<bool> gPerformanceReporting{true};
}  // namespace

void Analytics::CustomEvent(std::string_view name, AnalyticsFields fields) {
  if (!gEnabled.load() || !gInitialized.load()) return;
  // One load serves both the null test and the call, so a concurrent SetSink(nullptr) can't null
  // the pointer in between. The sink isn't owned here and has to outlive sends in progress.
  if (AnalyticsSink* s = gSink.load()) s->Send(AnalyticsEvent{std::string(name), std::move(fields)});
}
void Analytics::SetSink(AnalyticsSink* sink) { gSink = sink; }
AnalyticsSink* Analytics::Sink() { return gSink.load(); }

bool Analytics::enabled() { return gEnabled.load(); }
void Analytics::SetEnabled(bool on) { gEnabled = on; }
bool Analytics::deviceStatsEnabled() { return gDeviceStats.load(); }
void Analytics::SetDeviceStatsEnabled(bool on) { gDeviceStats = on; }
bool Analytics::initializeOnStartup() { return gInitializeOnStartup.load(); }
void Analytics::SetInitializeOnStartup(bool on) {
  gInitializeOnStartup = on;
  // Before ResumeInitialization, the initialised state follows this switch both ways; afterwards
  // turning the switch off no longer stops events.
  if (!gResumed.load()) gInitialized = on;
}
bool Analytics::initialized() { return gInitialized.load(); }
void Analytics::ResumeInitialization() {
  gResumed = true;
  gInitialized = true;
}
bool Analytics::limitUserTracking() { return gLimitUserTracking.load(); }
void Analytics::SetLimitUserTracking(bool on) { gLimitUserTracking = on; }
bool Analytics::performanceReportingEnabled() { return gPerformanceReporting.load(); }
void Analytics::SetPerformanceReportingEnabled(bool on) { gPerformanceReporting = on; }

// The sink stays set.
void Analytics::ResetSwitches() {
  gEnabled = true;
  gDeviceStats = true;
  gInitializeOnStartup = true;
  gInitialized = true;
  gResumed = false;
  gLimitUserTracking = false;
  gPerformanceReporting = true;
}

}  // namespace Engine
