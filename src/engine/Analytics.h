#pragma once
// Custom events to a sink. Threads: CustomEvent may be called from any thread; the sink is set on
// the main thread and must take sends from any thread.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {

using AnalyticsValue = std::variant<bool, int64_t, double, std::string>;
using AnalyticsFields = std::vector<std::pair<std::string, AnalyticsValue>>;

struct AnalyticsEvent {
  std::string name;
  AnalyticsFields fields;
};

class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  virtual void Send(const AnalyticsEvent& event) = 0;
};

// Keeps every event; for tests.
class RecordingAnalyticsSink final : public AnalyticsSink {
 public:
  void Send(const AnalyticsEvent& event) override { events.push_back(event); }
  std::vector<AnalyticsEvent> events;
};

// The engine's analytics service: custom events with a name and fields. Without a sink, events
// are dropped.
class Analytics {
 public:
  static void CustomEvent(std::string_view name, AnalyticsFields fields = {});
  static void SetSink(AnalyticsSink* sink);
  static AnalyticsSink* Sink();
};

}  // namespace Engine
