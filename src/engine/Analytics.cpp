#include "engine/Analytics.h"

#include <atomic>

namespace Engine {

namespace {
std::atomic<AnalyticsSink*> g_sink{nullptr};
}

void Analytics::CustomEvent(std::string_view name, AnalyticsFields fields) {
  if (AnalyticsSink* s = g_sink.load()) s->Send(AnalyticsEvent{std::string(name), std::move(fields)});
}
void Analytics::SetSink(AnalyticsSink* sink) { g_sink = sink; }
AnalyticsSink* Analytics::Sink() { return g_sink.load(); }

}  // namespace Engine
