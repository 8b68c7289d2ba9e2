/*
 * Passes named events to the remote analytics service and reads settings from its remote
 * configuration. MStart prepares the service, on a first start through asynchronous continuations,
 * and sets two flags: one opens the way for events, the other for settings. The event methods
 * funnel into LogEvent, and the log-in and log-out handlers use the same path. Static methods that
 * need the manager look it up and check it for null, so they can be called when there is none.
 * Failures of the service are logged and leave the flags as they are.
 */
#include "net/analytics/RemoteAnalyticsManager.h"

#include <cctype>

#include "core/CoreGlobalSettingsManager.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/charts/GlobalChartData.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "model/UserInfoMe.h"
#include "net/LoginStatus.h"
#include "net/analytics/EpochUtils.h"
#include "net/analytics/RemoteTestSetting.h"
#include "net/connection/NetworkManager.h"
#include "core/messaging/EventID.h"
#include "net/replies/NetworkEventID.h"

namespace {

constexpr std::string_view kCacheMinutesProd = "100825";
constexpr std::string_view kCacheMinutesOther = "100824";

std::string DeviceTypeName(Engine::DeviceType type) {
  switch (type) {
    case Engine::DeviceType::Handheld: return "Handheld";
    case Engine::DeviceType::Console: return "Console";
    case Engine::DeviceType::Desktop: return "Desktop";
    case Engine::DeviceType::Unknown: break;
  }
  return "Unknown";
}

bool OnlyWhiteSpace(std::string_view text) {
  // An empty text passes as well. The cast matters because std::isspace is undefined for negative
  // char values, which UTF-8 bytes can have.
  for (const char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

// Copies nothing of this class's own: a copy starts with no window times and all flags false.
RemoteAnalyticsManager::RemoteAnalyticsManager(const RemoteAnalyticsManager& other) : SingletonManagerBase(other) {}

RemoteAnalyticsManager::~RemoteAnalyticsManager() {
  CoreMessageManager::RemoveListener(::EventID::OnLogin, this, &RemoteAnalyticsManager::OnLogin);
  RemoveLogoutListeners();
}

void RemoteAnalyticsManager::MStart() {
  SingletonManagerBase::MStart();
  if (Engine::RemoteAnalytics::AppCreated()) {
    // A second start in the same run: the application is there already.
    FetchRemoteConfig();
    // Set without waiting for the fetch, so events and settings are open at once on this path.
    _sdkInitialized = true;
    _remoteConfigInitialized = true;
  } else {
    // The check may finish after the manager is gone, so the continuation tests this reference
    // before using it.
    Engine::Ref<RemoteAnalyticsManager> self(this);
    Engine::RemoteAnalytics::CheckAndFixDependenciesAsync().ContinueWith(
        [self](const Engine::Task<Engine::RemoteDependencyStatus>& task) {
          if (!self) return;
          // A failed task has no result to read, so it counts as unavailable. The early return
          // then skips the fetch and leaves the flags alone, and events stay dropped.
          const Engine::RemoteDependencyStatus status =
              task.IsCompletedSuccessfully() ? task.Result() : Engine::RemoteDependencyStatus::UnavailableOther;
          if (status != Engine::RemoteDependencyStatus::Available) {
            Dbg::LogError("Could not resolve all remote analytics dependencies: " +
                          std::string(Engine::ToString(status)));
            return;
          }
          self->FetchRemoteConfig();
          self->_sdkInitialized = true;
        });
  }
  CoreMessageManager::AddListener(::EventID::OnLogin, this, &RemoteAnalyticsManager::OnLogin);
  CoreMessageManager::AddListener(NetworkEventID::OnSfsConnectionLost, this, &RemoteAnalyticsManager::OnLogout);
  CoreMessageManager::AddListener(NetworkEventID::OnSfsLogout, this, &RemoteAnalyticsManager::OnLogout);
}

void RemoteAnalyticsManager::MOnDestroy() {
  SingletonManagerBase::MOnDestroy();
  CoreMessageManager::RemoveListener(::EventID::OnLogin, this, &RemoteAnalyticsManager::OnLogin);
}

void RemoteAnalyticsManager::FetchRemoteConfig() {
  const CoreGlobalSettingsManager* settings = CoreGlobalSettingsManager::coreInstance();
  const bool prod = settings && settings->IsProdMode();
  const int32_t minutes = GlobalChartData::GetIntWithDefID(prod ? kCacheMinutesProd : kCacheMinutesOther);
  Engine::Ref<RemoteAnalyticsManager> self(this);
  Engine::RemoteAnalytics::FetchAsync(minutes).ContinueWith([self](const Engine::Task<void>& fetch) {
    if (!self) return;
    if (!fetch.IsCompletedSuccessfully()) {
      // Result() is called for its exception alone, whose text explains the failure; this default
      // remains if nothing is thrown.
      std::string why = "unknown error";
      try {
        fetch.Result();
      } catch (const std::exception& e) {
        why = e.what();
      }
      Dbg::Log("Remote configuration fetch failed: " + why);
      return;
    }
    // Fetched values count once they are activated. The activation's bool is not looked at:
    // finishing without an error is enough to open the settings.
    Engine::RemoteAnalytics::ActivateAsync().ContinueWith([self](const Engine::Task<bool>& activate) {
      if (!self) return;
      if (!activate.IsCompletedSuccessfully()) {
        Dbg::Log("Remote configuration activation failed");
        return;
      }
      self->_remoteConfigInitialized = true;
    });
  });
}

// --- events ---

RemoteAnalyticsManager::Parameters RemoteAnalyticsManager::CommonParameters() {
  // Built anew for each event, so the timestamp is the moment of logging in whole seconds.
  return {
      {"timestamp", EpochUtils::getNowUTCSecondsLong()},
      {"app_version", Engine::Application::version()},
      {"device_type", DeviceTypeName(Engine::SystemInfo::deviceType())},
      {"os_version", Engine::SystemInfo::operatingSystem()},
  };
}

void RemoteAnalyticsManager::LogEvent(std::string_view eventName, bool logOnce, Parameters parameters) {
  if (logOnce) {
    // The event name itself is the preference key, so it must not match a key used for something
    // else, or the event would be taken as already logged.
    if (Engine::PlayerPrefs::HasKey(eventName)) return;
    Engine::PlayerPrefs::SetInt(eventName, 1);
  }
  const RemoteAnalyticsManager* self = instance();
  if (!self || !self->_sdkInitialized) return;
  Parameters all = CommonParameters();
  // Nothing removes duplicates: a caller's own "timestamp" would go out beside the common one.
  all.insert(all.end(), std::make_move_iterator(parameters.begin()), std::make_move_iterator(parameters.end()));
  Engine::RemoteAnalytics::LogEvent(eventName, std::move(all));
}

void RemoteAnalyticsManager::LogEventWithIds(std::string_view eventName, bool logOnce, Parameters parameters,
                                             bool silent) {
  const int32_t sessionId = NetworkManager::SessionID();
  if (sessionId > 0) {
    // Put before the caller's parameters, so the final order is common, ids, caller's once
    // LogEvent has added its own. The session id is widened to the 64-bit type that the timestamp
    // uses.
    parameters.insert(parameters.begin(), {{"uuid", UserInfo::Me::UUID}, {"session_id", int64_t{sessionId}}});
  } else if (!silent) {
    Dbg::LogError("Remote analytics event " + std::string(eventName) +
                  " with ids logged before the log-in: it goes without them");
  }
  LogEvent(eventName, logOnce, std::move(parameters));
}

void RemoteAnalyticsManager::LogEventWithUUID(std::string_view eventName, bool logOnce, Parameters parameters) {
  LogEventWithIds(eventName, logOnce, std::move(parameters), false);
}

void RemoteAnalyticsManager::LogEventWithUUIDSilent(std::string_view eventName, bool logOnce,
                                                    Parameters parameters) {
  LogEventWithIds(eventName, logOnce, std::move(parameters), true);
}

void RemoteAnalyticsManager::LogWindowOpened(std::string_view windowName) {
  // The time is noted even if the event is then dropped. Opening the same name again before
  // closing overwrites it, so the duration counts from the latest opening.
  if (RemoteAnalyticsManager* self = instance())
    self->_windowOpenTimes[std::string(windowName)] = Engine::Time::realtimeSinceStartupAsDouble();
  LogEventWithUUIDSilent(EventID::WindowOpened, false, {{"window_name", std::string(windowName)}});
}

void RemoteAnalyticsManager::LogWindowClosed(std::string_view windowName) {
  double duration = -1;
  if (RemoteAnalyticsManager* self = instance()) {
    if (auto it = self->_windowOpenTimes.find(windowName); it != self->_windowOpenTimes.end()) {
      duration = Engine::Time::realtimeSinceStartupAsDouble() - it->second;
      // Erased so that a second close without an opening reports -1 and not an old time. Opened at
      // 12.5 and closed at 20.0 gives 7.5.
      self->_windowOpenTimes.erase(it);
    }
  }
  LogEventWithUUIDSilent(EventID::WindowClosed, false,
                         {{"window_name", std::string(windowName)}, {"duration", duration}});
}

// --- log-in and log-out ---

void RemoteAnalyticsManager::OnLogin(Message& message) {
  if (message.GetParam<LoginStatus>("status") != LoginStatus::Success) return;
  LogEventWithUUID(EventID::LoginCompleted, false, {{"player_username", UserInfo::Me::UserName()}});
  // Lets OnLogout tell a session from a connection lost before any log-in, for which no log-out
  // event is logged.
  _loggedIn = true;
}

void RemoteAnalyticsManager::OnLogout(Message&) {
  if (_loggedIn) LogEventWithUUID(EventID::LogoutCompleted, false, {{"player_username", UserInfo::Me::UserName()}});
  // A lost connection and a log-out can both arrive for one session; dropping both listeners keeps
  // the log-out from being logged twice.
  RemoveLogoutListeners();
}

void RemoteAnalyticsManager::RemoveLogoutListeners() {
  CoreMessageManager::RemoveListener(NetworkEventID::OnSfsLogout, this, &RemoteAnalyticsManager::OnLogout);
  CoreMessageManager::RemoveListener(NetworkEventID::OnSfsConnectionLost, this, &RemoteAnalyticsManager::OnLogout);
}

// --- remote settings ---

bool RemoteAnalyticsManager::RemoteConfigInitialized() {
  const RemoteAnalyticsManager* self = instance();
  return self && self->_remoteConfigInitialized;
}

bool RemoteAnalyticsManager::GetRemoteConfigSetting(std::string_view key, RemoteTestSetting& out) {
  out = RemoteTestSetting{};
  if (!RemoteConfigInitialized()) return false;
  const auto value = Engine::RemoteAnalytics::GetValue(key);
  // A missing or blank setting is a normal case and gives no log entry, unlike text that fails to
  // parse.
  if (!value || OnlyWhiteSpace(value->stringValue)) return false;
  std::string error;
  if (!RemoteTestSetting::Parse(value->stringValue, out, error)) {
    Dbg::LogError("Unable to parse remote config setting for key [$" + std::string(key) + "]! Error: " + error);
    return false;
  }
  // An inactive setting is parsed into out but still answers false, so callers must go by the
  // return value and not by out being filled.
  return out.testActive;
}

void RemoteAnalyticsManager::GetInstallationToken(std::function<void(const std::string&)> callback) {
  Engine::RemoteAnalytics::GetInstallationTokenAsync().ContinueWith(
      [callback = std::move(callback)](const Engine::Task<std::string>& task) {
        // On failure the callback is not called at all, so a caller must not depend on it to go
        // on.
        if (!task.IsCompletedSuccessfully()) {
          Dbg::Log("No installation token was obtained");
          return;
        }
        if (callback) callback(task.Result());
      });
}

void RemoteAnalyticsManager::PrintAllRemoteConfigSettings() {
  for (const std::string& key : Engine::RemoteAnalytics::Keys()) {
    const auto value = Engine::RemoteAnalytics::GetValue(key);
    if (!value) continue;
    Dbg::Log("Remote setting " + key + " source=" + std::string(Engine::ToString(value->source)) +
             " bool=" + (value->BooleanValue() ? "True" : "False") + " text=" + value->stringValue);
  }
}

void RemoteAnalyticsManager::PrintRemoteTestSetting() {
  const auto value = Engine::RemoteAnalytics::GetValue("TestParameter");
  // A missing parameter prints "False", the same as one that is false.
  Dbg::Log(std::string("TestParameter: ") + (value && value->BooleanValue() ? "True" : "False"));
}
