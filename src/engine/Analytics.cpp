#include "engine/Analytics.h"

#include <atomic>

namespace Engine {

namespace {
std::atomic<AnalyticsSink*> gSink{nullptr};
}

void Analytics::CustomEvent(std::string_view name, AnalyticsFields fields) {
  if (AnalyticsSink* s = gSink.load()) s->Send(AnalyticsEvent{std::string(name), std::move(fields)});
}
void Analytics::SetSink(AnalyticsSink* sink) { gSink = sink; }
AnalyticsSink* Analytics::Sink() { return gSink.load(); }

}  // namespace Engine
