/*
 * Keeps remote configuration values, event logging and tokens behind one process-wide state.
 * FetchAsync reads the configuration file named in the build settings into a fetched set,
 * ActivateAsync copies that set to the active one, and GetValue and Keys see only the active set.
 * Events reach the sink only after CheckAndFixDependenciesAsync has found the status Available.
 * The asynchronous calls do their work in a poller, not at the call.
 */
#include "engine/RemoteAnalytics.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/BuildSettings.h"
#include "engine/Time.h"

namespace Engine {

namespace {

using ValueMap = std::map<std::string, std::string, std::less<>>;

struct ServiceState {
  RemoteDependencyStatus status = RemoteDependencyStatus::Available;
  bool appCreated = false;
  RemoteAnalyticsSink* sink = nullptr;
  // Empty means nothing was fetched yet, which differs from a fetched file without entries.
  std::optional<ValueMap> fetched;
  double fetchedAt = 0;
  ValueMap active;
  bool tokensFail = false;
  std::string installationToken;
  std::string appInstanceId;
};

ServiceState& State() {
  static ServiceState state;
  return state;
}

std::string RandomHex(size_t length) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::random_device device;
  std::string text(length, '0');
  for (char& c : text) c = kDigits[device() % 16];
  return text;
}

// Completes in the frame-service step of the next frame with what `work` answers or throws.
template <class T, class F>
Task<T> InNextFrame(F work) {
  TaskCompletionSource<T> source;
  // The work runs when the poller does, so it sees the state of that moment: a dependency status
  // set after the call but before the poll still counts. An exception goes into the task instead
  // of escaping the poller.
  detail::AddTaskPoller([source, work = std::move(work)]() mutable {
    try {
      if constexpr (std::is_void_v<T>) {
        work();
        source.TrySetResult();
      } else {
        source.TrySetResult(work());
      }
    } catch (...) {
      source.TrySetException(std::current_exception());
    }
    return true;
  });
  return source.task();
}

// A token made once per run; throws while the tokens are set to fail.
std::string Token(std::string& slot, const std::string& what) {
  // Tested before the slot, so a token that was already made is refused too. Once the flag is
  // cleared the same token comes back, until Reset empties the slot.
  if (State().tokensFail) throw std::runtime_error(what + " is not available");
  if (slot.empty()) slot = RandomHex(32);
  return slot;
}

ValueMap ReadConfigFile() {
  const std::optional<std::string> file = BuildSettings::Get(RemoteAnalytics::kConfigFileSetting);
  if (!file || file->empty()) throw std::runtime_error("no remote configuration file is set");
  std::ifstream in(*file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read remote configuration file " + *file);
  std::ostringstream text;
  text << in.rdbuf();
  // With exceptions turned off, malformed text gives a discarded value that is not an object, so
  // the next check catches both bad JSON and a wrong top-level type.
  const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (!doc.is_object()) throw std::runtime_error("remote configuration file " + *file + " is not a JSON object");
  ValueMap values;
  // Strings are stored without their quotes and everything else as JSON text: {"a": "x", "b": 3,
  // "c": true} becomes x, 3 and true, the last of which BooleanValue accepts.
  for (const auto& [key, value] : doc.items()) values[key] = value.is_string() ? value.get<std::string>() : value.dump();
  return values;
}

}  // namespace

std::string_view ToString(RemoteDependencyStatus status) {
  switch (status) {
    case RemoteDependencyStatus::Available: return "Available";
    case RemoteDependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case RemoteDependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case RemoteDependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  return "UnavailableOther";
}

std::string_view ToString(RemoteValueSource source) {
  switch (source) {
    case RemoteValueSource::Static: return "StaticValue";
    case RemoteValueSource::Default: return "DefaultValue";
    case RemoteValueSource::Remote: return "RemoteValue";
  }
  return "StaticValue";
}

// Only "true" in either letter case and "1" count as true; "yes" or " true" with a space is false.
bool RemoteConfigValue::BooleanValue() const {
  std::string lower = stringValue;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return lower == "true" || lower == "1";
}

Task<RemoteDependencyStatus> RemoteAnalytics::CheckAndFixDependenciesAsync() {
  return InNextFrame<RemoteDependencyStatus>([] {
    ServiceState& s = State();
    // The flag is only ever raised here. A later change of status does not lower it; Reset does.
    if (s.status == RemoteDependencyStatus::Available) s.appCreated = true;
    return s.status;
  });
}

bool RemoteAnalytics::AppCreated() { return State().appCreated; }
void RemoteAnalytics::SetDependencyStatus(RemoteDependencyStatus status) { State().status = status; }

void RemoteAnalytics::LogEvent(std::string_view name, std::vector<RemoteParameter> parameters) {
  ServiceState& s = State();
  // Events logged before the app is created or without a sink are dropped, not queued.
  if (!s.appCreated || !s.sink) return;
  s.sink->Log(RemoteAnalyticsEvent{std::string(name), std::move(parameters)});
}

void RemoteAnalytics::SetSink(RemoteAnalyticsSink* sink) { State().sink = sink; }

Task<void> RemoteAnalytics::FetchAsync(int64_t cacheMinutes) {
  return InNextFrame<void>([cacheMinutes] {
    ServiceState& s = State();
    const double now = Time::realtimeSinceStartupAsDouble();
    // With cacheMinutes 10, a set younger than 600 seconds is kept; 0 reads the file each time.
    if (s.fetched && now - s.fetchedAt < static_cast<double>(cacheMinutes) * 60.0) return;
    // If the read throws, the earlier set and its time stay as they were, so the old values remain
    // available to ActivateAsync.
    s.fetched = ReadConfigFile();
    s.fetchedAt = now;
  });
}

Task<bool> RemoteAnalytics::ActivateAsync() {
  return InNextFrame<bool>([] {
    ServiceState& s = State();
    // False means nothing changed: either no fetch has succeeded or the fetched values equal the
    // active ones.
    if (!s.fetched || *s.fetched == s.active) return false;
    // Copied rather than moved, because FetchAsync still needs the fetched set for its age check.
    s.active = *s.fetched;
    return true;
  });
}

std::optional<RemoteConfigValue> RemoteAnalytics::GetValue(std::string_view key) {
  const ValueMap& active = State().active;
  auto it = active.find(key);
  if (it == active.end()) return std::nullopt;
  return RemoteConfigValue{it->second, RemoteValueSource::Remote};
}

std::vector<std::string> RemoteAnalytics::Keys() {
  std::vector<std::string> keys;
  for (const auto& entry : State().active) keys.push_back(entry.first);
  return keys;
}

Task<std::string> RemoteAnalytics::GetInstallationTokenAsync() {
  return InNextFrame<std::string>([] { return Token(State().installationToken, "the installation token"); });
}

Task<std::string> RemoteAnalytics::GetAppInstanceIdAsync() {
  return InNextFrame<std::string>([] { return Token(State().appInstanceId, "the app instance id"); });
}

void RemoteAnalytics::SetTokensFail(bool fail) { State().tokensFail = fail; }

// Also drops the sink. Work still waiting in a poller is not cancelled; it runs later against the
// fresh state.
void RemoteAnalytics::Reset() { State() = ServiceState{}; }

}  // namespace Engine
