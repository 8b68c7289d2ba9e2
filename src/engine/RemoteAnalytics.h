#pragma once
// The remote analytics and configuration service. Events: a name with typed parameters (text,
// integer, double) in order, handed to a sink (tests record them; without a sink they are dropped).
// Configuration: fetched from the JSON file named by the build setting "remote_config_file" (an
// object; a member's text is the member's string, any other value its JSON text), then activated;
// only active values are answered. The dependency check, the fetch, the activation and the token
// requests complete on the main thread in a later frame. The state is of the process (one
// service, as the platform has one); Reset clears it. Threads: main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Task.h"

namespace Engine {

using RemoteParameterValue = std::variant<std::string, int64_t, double>;

struct RemoteParameter {
  std::string name;
  RemoteParameterValue value;
  bool operator==(const RemoteParameter&) const = default;
};

struct RemoteAnalyticsEvent {
  std::string name;
  std::vector<RemoteParameter> parameters;
};

class RemoteAnalyticsSink {
 public:
  virtual ~RemoteAnalyticsSink() = default;
  virtual void Log(const RemoteAnalyticsEvent& event) = 0;
};

// Keeps every event; for tests.
class RecordingRemoteAnalyticsSink final : public RemoteAnalyticsSink {
 public:
  void Log(const RemoteAnalyticsEvent& event) override { events.push_back(event); }
  std::vector<RemoteAnalyticsEvent> events;
};

enum class RemoteDependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableOther };
std::string_view ToString(RemoteDependencyStatus status);

enum class RemoteValueSource { Static, Default, Remote };
std::string_view ToString(RemoteValueSource source);

struct RemoteConfigValue {
  std::string stringValue;
  RemoteValueSource source = RemoteValueSource::Remote;
  // "true"/"1" (any case) are true; anything else false.
  bool BooleanValue() const;
};

class RemoteAnalytics {
 public:
  static constexpr std::string_view kConfigFileSetting = "remote_config_file";

  // Answers the status set by SetDependencyStatus (Available by default); Available creates the
  // default application.
  static Task<RemoteDependencyStatus> CheckAndFixDependenciesAsync();
  static bool AppCreated();
  static void SetDependencyStatus(RemoteDependencyStatus status);

  static void LogEvent(std::string_view name, std::vector<RemoteParameter> parameters);
  static void SetSink(RemoteAnalyticsSink* sink);

  // Reads the configuration file unless a fetch younger than `cacheMinutes` (real time) holds
  // values already; faults when the setting is absent or the file does not read as an object.
  static Task<void> FetchAsync(int64_t cacheMinutes);
  // Makes the fetched values the active ones; true when they differ from the active ones.
  static Task<bool> ActivateAsync();
  static std::optional<RemoteConfigValue> GetValue(std::string_view key);
  static std::vector<std::string> Keys();

  // A token of this installation; faults when SetTokensFail(true).
  static Task<std::string> GetInstallationTokenAsync();
  static Task<std::string> GetAppInstanceIdAsync();
  static void SetTokensFail(bool fail);

  // Clears the application, both value sets, the settings for tests and the sink.
  static void Reset();
};

}  // namespace Engine
