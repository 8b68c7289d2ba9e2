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

// The engine's analytics service: custom events with a name and fields. Events are dropped
// without a sink, while the service is disabled or before it is initialised. Its switches start
// as a fresh runtime has them: enabled, device statistics on, initialised on start-up (so
// initialised), user tracking not limited, performance reporting on.
class Analytics {
 public:
  static void CustomEvent(std::string_view name, AnalyticsFields fields = {});
  static void SetSink(AnalyticsSink* sink);
  static AnalyticsSink* Sink();

  static bool enabled();
  static void SetEnabled(bool on);
  static bool deviceStatsEnabled();
  static void SetDeviceStatsEnabled(bool on);
  // Off before the service has been initialised leaves it uninitialised until
  // ResumeInitialization.
  static bool initializeOnStartup();
  static void SetInitializeOnStartup(bool on);
  static bool initialized();
  static void ResumeInitialization();
  static bool limitUserTracking();
  static void SetLimitUserTracking(bool on);
  static bool performanceReportingEnabled();
  static void SetPerformanceReportingEnabled(bool on);
  // Back to the fresh-runtime switches.
  static void ResetSwitches();
};

}  // namespace Engine
