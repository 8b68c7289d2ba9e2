/*
 * Holds the client's view of its server connection and passes requests to either the real or the
 * fake server manager, chosen by _serverMode. Init sets up the environment, listeners and request
 * handlers, and Connect then opens the connection. MakeRequest checks the connection, the log-in,
 * the text and the resend interval before it hands a command on. Disconnect and its callers store
 * a reason or a state first, and ConnectionLostRoutine later reads it to decide between
 * reconnecting, restarting and doing nothing more. The world clock is the device clock plus an
 * offset taken from server time.
 */
#include "net/connection/NetworkManager.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>

#include <exception>
#include <unordered_map>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/CoreGlobalSettingsManager.h"
#include "core/CoreLocalSaveManager.h"
#include "core/ErrorCode.h"
#include "core/GlobalSettingsEnums.h"
#include "core/GlobalSettingsManager.h"
#include "core/SplashError.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/GCR.h"
#include "data/charts/GlobalChartData.h"
#include "data/defs/PurchasableEnums.h"
#include "engine/AdvertisingId.h"
#include "engine/Application.h"
#include "engine/BuildSettings.h"
#include "engine/Time.h"
#include "engine/WebRequest.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/NetWindows.h"
#include "net/connection/FakeServerManager.h"
#include "net/connection/HMACUtils.h"
#include "net/connection/QXCrypto.h"
#include "net/connection/RealServerManager.h"
#include "net/connection/XtWriter.h"
#include "net/requests/GiftXtHandler.h"
#include "net/replies/CaptchaMessage.h"
#include "core/messaging/EventID.h"
#include "net/replies/EventParams.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/XtRouter.h"
#include "net/requests/AvatarXtHandler.h"
#include "net/requests/DenRoomXtHandler.h"
#include "net/requests/FacilitatorXtHandler.h"
#include "net/requests/MinigameXtHandler.h"
#include "net/requests/QuibXtHandler.h"
#include "net/requests/RoomXtHandler.h"
#include "util/InvariantNumber.h"
#include "util/core/CoreDateUtils.h"
#include "util/core/CoreSharedUtils.h"

namespace {

// Together with std::equal_to<>, is_transparent lets find take a string_view, so looking up a
// command builds no std::string. The hash must give equal text equal values whichever string type
// holds it.
struct CodeHash {
  using is_transparent = void;
  size_t operator()(std::string_view code) const { return std::hash<std::string_view>{}(code); }
};
using TimeByCode = std::unordered_map<std::string, float, CodeHash, std::equal_to<>>;

// Frame time of the last accepted request for each command. Being local to the function, the map
// is built at first use and does not depend on the order in which statics are initialised.
TimeByCode& LastRequestTimes() {
  static TimeByCode times;
  return times;
}

TimeByCode& RedundantCmdTimeOverrides() {
  static TimeByCode overrides;
  return overrides;
}

constexpr std::string_view kRedundantRequestTime = "32424";
// Zero-based position of the password among the parameters of "uar".
constexpr int32_t kPasswordOfRegistration = 2;

// Requests that carry a player's text (report, severe word, debug text, note, pack chat or
// announcement): no parameter is logged.
bool CarriesPlayerText(std::string_view cmd) {
  return cmd == "fr" || cmd == "fsnw" || cmd == "fdl" || cmd == "es" || cmd == "#cc" || cmd == "#pas";
}

// The parameters joined with ", " for a refusal line; the registration password shows as "***".
std::string JoinForLog(std::string_view cmd, const NetworkManager::Params& params) {
  std::string out;
  for (size_t i = 0; i < params.size(); ++i) {
    if (i) out += ", ";
    // Commands with player text hide all their parameters, "uar" only the one at index 2: four
    // values show as "a, b, ***, d".
    const bool hidden = CarriesPlayerText(cmd) || (cmd == "uar" && i == static_cast<size_t>(kPasswordOfRegistration));
    out += hidden ? std::string("***") : params[i];
  }
  return out;
}

// The views carry their length, so a NUL in the middle of the text is found too.
bool HasNul(std::string_view cmd, const NetworkManager::Params& params) {
  if (cmd.find('\0') != std::string_view::npos) return true;
  for (const std::string& p : params)
    if (p.find('\0') != std::string::npos) return true;
  return false;
}

// The command with a NUL shown as "\0", so the line stays one line of text.
std::string Printable(std::string_view text) {
  std::string out;
  for (char c : text) out += c == '\0' ? std::string("\\0") : std::string(1, c);
  return out;
}

// Escapes each parameter separately, which keeps their count and order, so JoinForLog still masks
// the right position.
std::string JoinPrintable(std::string_view cmd, const NetworkManager::Params& params) {
  NetworkManager::Params shown;
  shown.reserve(params.size());
  for (const std::string& p : params) shown.push_back(Printable(p));
  return JoinForLog(cmd, shown);
}

// The build setting "serverMode": "RealServer" dials the game server; anything else (the default
// "FakeServer") keeps the client offline on its fake server.
ServerMode ServerModeSetting() {
  return Engine::BuildSettings::GetString("serverMode", "FakeServer") == "RealServer" ? ServerMode::RealServer
                                                                                      : ServerMode::FakeServer;
}

// Null when there is no settings instance or it is of another type, so callers have to check.
GlobalSettingsManager* Settings() {
  return dynamic_cast<GlobalSettingsManager*>(CoreGlobalSettingsManager::coreInstance());
}

}  // namespace

NetworkManager::NetworkManager()
    : _serverMode(ServerModeSetting()),
      _epoch(2015, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc), _timeWhenPaused(DateTime::Now()) {}

// A copy takes the tier and the server mode; the epoch and the pause time are set afresh.
NetworkManager::NetworkManager(const NetworkManager& other)
    : SingletonManagerBase(other),
      serverTier(other.serverTier),
      _serverMode(other._serverMode),
      _epoch(2015, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc),
      _timeWhenPaused(DateTime::Now()) {}

// The bus holds a pointer to this object, so the listeners must be gone before it is. After
// MOnDestroy this call finds listening_ false and does nothing.
NetworkManager::~NetworkManager() { RemoveListeners(); }

void NetworkManager::Init() {
  // No TLS session of an earlier connection is resumed by the web requests.
  Engine::WebRequest::SetTlsSessionCacheTimeout(0);
  SetConfig(CoreGlobalSettingsManager::ServerTier());
  AddListeners();
  // Passes the mode from the constructor through SetServerMode, so that the offlineOnly setting
  // can override it.
  SetServerMode(_serverMode);
  // A start value 30 days in the past, so no maintenance looks recent at startup.
  LastMaintenanceMode = DateTime::Now().AddDays(-30);
  AvatarXtHandler::ClearAvatarUpdateQueue();
  MinigameXtHandler::Init();
  QuibXtHandler::Init();
  RoomXtHandler::Init();
  DenRoomXtHandler::Init();
  // Stands in as the id until the device answers, and must be set before the request so that it
  // can't overwrite the answer.
  DeviceAdvertiserId = "-1";
  // The device's answer replaces the id whatever it is; its tracking flag and error are not read.
  Engine::AdvertisingId::RequestAsync(
      [](const std::string& id, bool, const std::string&) { DeviceAdvertiserId = id; });
  // The clock function captures this object, which is why MOnDestroy replaces it with an empty
  // one.
  CoreDateUtils::SetWorldClock([this] { return GetCurrentVelmoraTime(); });
}

void NetworkManager::MOnDestroy() {
  ManagerBase::MOnDestroy();
  RemoveListeners();
  CoreDateUtils::SetWorldClock({});
}

void NetworkManager::MUpdate() {
  ManagerBase::MUpdate();
  // Each failure drops the held reply that raised it; the pass is offered again for the rest.
  for (;;) {
    try {
      Xt::XtRouter::DequeueMessages();
      break;
    } catch (const std::exception& e) {
      Dbg::LogError(std::string("Held reply failed: ") + e.what());
    }
  }
  AvatarXtHandler::Update();
}

void NetworkManager::AddListeners() {
  // The flag pairs each registration with one removal, so repeated calls neither double the
  // listeners nor remove them twice.
  if (listening_) return;
  listening_ = true;
  CoreMessageManager::AddListener(NetworkEventID::OnCurrencyUpdate, this, &NetworkManager::OnCurrencyUpdateEvent);
  CoreMessageManager::AddListener(NetworkEventID::OnCaptchaResponse, this, &NetworkManager::OnCaptchaResponse);
  CoreMessageManager::AddListener(NetworkEventID::OnSfsConnectionLost, this, &NetworkManager::OnConnectionLost);
  AddLoginListeners(this);
}

void NetworkManager::RemoveListeners() {
  if (!listening_) return;
  listening_ = false;
  CoreMessageManager::RemoveListener(NetworkEventID::OnCurrencyUpdate, this, &NetworkManager::OnCurrencyUpdateEvent);
  CoreMessageManager::RemoveListener(NetworkEventID::OnCaptchaResponse, this, &NetworkManager::OnCaptchaResponse);
  CoreMessageManager::RemoveListener(NetworkEventID::OnSfsConnectionLost, this, &NetworkManager::OnConnectionLost);
  RemoveLoginListeners(this);
}

// --- mode and state ---

bool NetworkManager::IsRealServerMode() { return instance() && instance()->_serverMode == ServerMode::RealServer; }
bool NetworkManager::IsFakeServerMode() { return instance() && instance()->_serverMode == ServerMode::FakeServer; }

bool NetworkManager::IsConnected() {
  if (IsRealServerMode()) return RealServerManager::instance() && RealServerManager::instance()->IsConnected();
  if (IsFakeServerMode()) return FakeServerManager::instance() && FakeServerManager::instance()->isConnected;
  return false;
}

bool NetworkManager::IsLoggedIn() {
  if (IsRealServerMode()) return RealServerManager::instance() && RealServerManager::instance()->IsLoggedIn();
  if (IsFakeServerMode()) return FakeServerManager::instance() && FakeServerManager::instance()->isLoggedIn;
  return false;
}

bool NetworkManager::IsLoggingIn() { return instance() && instance()->_state != LoginState::None; }

void NetworkManager::SetServerMode(ServerMode mode) {
  const GlobalSettingsManager* settings = Settings();
  // offlineOnly wins over the requested mode. Without settings the request is taken as it is.
  _serverMode = settings && settings->offlineOnly ? ServerMode::FakeServer : mode;
}

std::string NetworkManager::ServerIP() {
  return RealServerManager::instance() ? RealServerManager::instance()->ServerIP() : std::string();
}

int32_t NetworkManager::UserID() {
  return IsRealServerMode() && RealServerManager::instance() ? RealServerManager::instance()->UserID() : 0;
}

// Anything but STAGE and PROD counts as development, so LOCAL and the developer machines do too.
bool NetworkManager::IsDev() const { return serverTier != ServerTier::STAGE && serverTier != ServerTier::PROD; }
bool NetworkManager::IsStage() const { return serverTier == ServerTier::STAGE; }
bool NetworkManager::IsProd() const { return serverTier == ServerTier::PROD; }

KVRTServerEnvironment& NetworkManager::GetServerEnvironmentFromTier(ServerTier tier) {
  return KVRTServerEnvironment::ForTier(tier);
}

void NetworkManager::SetConfig(ServerTier tier) {
  serverTier = tier;
  SetConfig(GetServerEnvironmentFromTier(tier));
}

void NetworkManager::SetConfig(KVRTServerEnvironment& environment) {
  // Keeps a pointer, not a copy: the environment has to outlive its use here, and SwitchServer
  // writes the new host through it. The three URLs below are copied, so a later change to them in
  // the environment shows only after another SetConfig.
  _serverEnvironment = &environment;
  if (RealServerManager* real = RealServerManager::instance()) real->SetServerConfig(environment);
  _authenticatorURL = environment.authenticatorURL;
  _webAPIURL = environment.webAPIURL;
  _playerSessionDataURL = environment.playerSessionDataURL;
}

std::string NetworkManager::DeviceFingerprint() { return CoreLocalSaveManager::instance().deviceID; }

// Returns the first IPv4 address that the device's own host name resolves to, or "::1" when a step
// fails or none is found.
std::string NetworkManager::GetIPAddress() {
  // The zeroed buffer and the length of one less keep the name terminated even if it is cut short.
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) != 0) return "::1";
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo* found = nullptr;
  if (getaddrinfo(host, nullptr, &hints, &found) != 0 || !found) return "::1";
  std::string out = "::1";
  for (addrinfo* a = found; a; a = a->ai_next) {
    if (a->ai_family != AF_INET) continue;
    char text[INET_ADDRSTRLEN] = {};
    const auto* in = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
    if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) {
      out = text;
      break;
    }
  }
  freeaddrinfo(found);
  return out;
}

void NetworkManager::Connect() {
  if (IsRealServerMode()) {
    if (RealServerManager* real = RealServerManager::instance()) real->Connect();
  } else if (FakeServerManager* fake = FakeServerManager::instance()) {
    fake->Connect();
  }
  // Read again at each connect. The default of 0 puts no wait between equal commands.
  _redundantTime = GlobalChartData::GetFloatWithDefID(kRedundantRequestTime, 0);
}

void NetworkManager::Disconnect(::DisconnectReason reason) {
  // Stored before the connection is closed, because ConnectionLostRoutine chooses its action by
  // it. On the fake server storing the reason is all that happens.
  DisconnectReason = reason;
  if (IsRealServerMode())
    if (RealServerManager* real = RealServerManager::instance()) real->Disconnect();
}

void NetworkManager::Logout() {
  if (NetworkManager* manager = instance()) manager->Disconnect(::DisconnectReason::Manual);
}

void NetworkManager::Logout(bool clearToken) {
  // When not logged in nothing happens at all: the token stays even if clearToken is true.
  if (!IsLoggedIn()) return;
  DisconnectReason = ::DisconnectReason::Manual;
  if (clearToken) ClearSavedToken();
  if (RealServerManager* real = RealServerManager::instance()) real->Disconnect();
}

void NetworkManager::SwitchServer(const std::string& host) {
  // Has to be set before Disconnect: ConnectionLostRoutine tests this state ahead of the reason
  // and then connects again instead of leaving the player disconnected.
  _state = LoginState::SwitchServer;
  if (_serverEnvironment) {
    _serverEnvironment->sfsURL = host;
    if (!_serverEnvironment->isIngress())
      if (RealServerManager* real = RealServerManager::instance()) real->SwitchServerNode(host);
  }
  Disconnect(::DisconnectReason::Manual);
}

// --- requests ---

bool NetworkManager::MakeRequest(const XtWriter& writer) {
  // A writer's request goes to the world, not to a sub-room, restarts the keep-alive and carries
  // no HMAC.
  return MakeRequest(writer.Cmd, writer.ToArray(), true, false, true, false);
}

void NetworkManager::RedeemCode(const std::string& code) { GiftXtHandler::RedeemCode(code); }

bool NetworkManager::MakeRequest(std::string_view cmd, Params params, bool isWorld, bool useSubRoom,
                                 bool restartKeepAlive, bool useHMAC) {
  if (!IsConnected()) {
    Dbg::LogError("Tried to send message when not connected to the server! Cmd: " + Printable(cmd) +
                  " Params: " + JoinPrintable(cmd, params));
    return false;
  }
  if (!IsLoggedIn()) {
    Dbg::LogError("Tried to send message when not logged in to the server! Cmd: " + Printable(cmd) +
                  " Params: " + JoinPrintable(cmd, params));
    return false;
  }
  if (HasNul(cmd, params)) {
    Dbg::LogError("Refused a request with a NUL character! Cmd: " + Printable(cmd) + " Params: " +
                  JoinPrintable(cmd, params));
    return false;
  }
  const float interval = ResendInterval(cmd);
  TimeByCode& times = LastRequestTimes();
  auto last = times.find(cmd);
  const float now = Engine::Time::time();
  const float elapsed = now - (last == times.end() ? 0.0f : last->second);
  // With an interval of 0.5, a command sent at 10.0 is dropped at 10.3 and goes through from 10.5
  // on. A dropped request doesn't change the stored time, so repeated tries don't lengthen the
  // wait.
  if (elapsed < interval) {
    Dbg::Report("ERROR: REDUNDANT REQUEST dropped because it was already sent " + Invariant::ToString(elapsed, "F3") +
                " seconds ago! cmd=" + std::string(cmd));
    return false;
  }
  if (useHMAC) {
    // The empty slot is added first, so the HMAC is computed over a list that already has its
    // final length, with an empty last entry. Moving the append after the call would change the
    // input.
    params.emplace_back();
    params.back() = HMACUtils::GetHMAC(params, cmd);
  }
  // The time is stored before the hand-over, so it counts even when the server manager refuses the
  // request or is absent.
  if (last == times.end()) last = times.emplace(std::string(cmd), now).first;
  else last->second = now;
  if (IsRealServerMode()) {
    RealServerManager* real = RealServerManager::instance();
    return real && real->SetXtObject_Str(std::string(cmd), std::move(params), isWorld, useSubRoom, restartKeepAlive);
  }
  FakeServerManager* fake = FakeServerManager::instance();
  return fake && fake->MakeRequest(std::string(cmd), std::move(params), isWorld, useSubRoom, restartKeepAlive);
}

// Sets the resend interval of one command; a second call for the same command replaces the first,
// and 0 lifts the wait.
void NetworkManager::AddRedudantCmdOverride(std::string_view cmd, float seconds) {
  TimeByCode& overrides = RedundantCmdTimeOverrides();
  const auto it = overrides.find(cmd);
  if (it == overrides.end()) overrides.emplace(std::string(cmd), seconds);
  else it->second = seconds;
}

float NetworkManager::ResendInterval(std::string_view cmd) {
  // The route table gives the allow-redundant codes their intervals: a request before the first
  // reply reads them too.
  Xt::XtRouter::EnsureTable();
  const TimeByCode& overrides = RedundantCmdTimeOverrides();
  const auto it = overrides.find(cmd);
  // An override wins even when it is shorter than the general interval.
  return it == overrides.end() ? _redundantTime : it->second;
}

// Joins the parts with '%' between them: "a", "b", "c" are sent as "a%b%c".
void NetworkManager::SendString(const Params& parts, int32_t roomId) {
  std::string text;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) text += '%';
    text += parts[i];
  }
  SendString(text, roomId);
}

void NetworkManager::SendString(const std::string& text, int32_t roomId) {
  if (text.find('\0') != std::string::npos) {
    // Chat text is never logged.
    Dbg::LogError("Refused a message with a NUL character (" + Invariant::ToString(static_cast<int64_t>(text.size())) +
                  " bytes)");
    return;
  }
  if (IsRealServerMode()) {
    if (RealServerManager* real = RealServerManager::instance()) real->SendMessage(text, roomId);
  } else if (FakeServerManager* fake = FakeServerManager::instance()) {
    fake->SendMessage(text, roomId, -1);
  }
}

void NetworkManager::OnStrMessageReceived(std::shared_ptr<const Params> parts) {
  Xt::XtRouter::OnStringMessage(std::move(parts));
}

void NetworkManager::OnJsonMsgReceived(const std::string& json) {
  // The false argument turns exceptions off: malformed text gives a discarded value, which is not
  // an object, and so ends in the same refusal as a wrong command.
  const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
  const bool isLogin = parsed.is_object() && parsed.contains("_cmd") && parsed["_cmd"].is_string() &&
                       parsed["_cmd"].get<std::string>() == "login";
  if (!isLogin) {
    Dbg::LogError("ERROR: Received invalid JSON message" + json);
    return;
  }
  if (RealServerManager* real = RealServerManager::instance()) real->ProcessLoginEvent(json);
}

std::string NetworkManager::EncryptPassword(const std::string& password, bool encrypt) {
  if (!encrypt) return password;
  const RealServerManager* real = RealServerManager::instance();
  // The key belongs to the current connection, so with encrypt set this throws until one has been
  // received. Callers have to expect the exception.
  if (!real || !real->HashKey()) throw std::invalid_argument("key: no random key on this connection");
  return QXCrypto::EncryptPassword(password, *real->HashKey());
}

// --- bus listeners ---

void NetworkManager::OnCurrencyUpdateEvent(Message& message) {
  const auto type = message.GetParam<CurrencyType>(EventParams::CurrencyType);
  const auto balance = message.GetParam<int32_t>(EventParams::CurrencyBalance);
  // The balance is stored before the bus message goes out, so its listeners read the new amount.
  UserInfo::Me::UpdateCurrency(balance, type);
  CoreMessageManager::SendMessage(EventID::OnCurrencyUpdated);
}

void NetworkManager::OnCaptchaResponse(CaptchaMessage& message) {
  // A rejected answer leaves the flag as it was.
  if (message.PrevReqValid) IsPastCatpcha = true;
}

void NetworkManager::OnConnectionLost(Message&) {
  if (GCR* gcr = GCR::instance()) gcr->StartCoroutine(ConnectionLostRoutine());
}

Engine::Routine NetworkManager::ConnectionLostRoutine() {
  // The manager can be destroyed during the half-second wait. The reference is tested afterwards,
  // before any member is touched.
  Engine::Ref<NetworkManager> self(this);
  co_yield Engine::WaitForSeconds{0.5f};
  if (!self) co_return;
  // A planned server change returns before UserInfo::Clear below, so the player's data survives
  // the reconnect.
  if (_state == LoginState::SwitchServer) {
    Connect();
    co_return;
  }
  switch (DisconnectReason) {
    case ::DisconnectReason::Lost:
      if (!NetWindows::ResetGame(SplashError::LOST_SERVER_CONNECTION, ErrorCode::LostServerConnection()))
        Dbg::LogError("UI_Reset instance is NULL");
      break;
    case ::DisconnectReason::Idle:
      if (!NetWindows::ResetGame(SplashError::TIMEOUT, ErrorCode::IdleUserTimeout())) Dbg::LogError("UI_Reset instance is NULL");
      break;
    case ::DisconnectReason::Focus:
      CoreSharedUtils::CoreReset(SplashError::NONE);
      break;
    // Manual, Disciplined and RegisterAccount restart nothing here; only the user data is cleared.
    default:
      break;
  }
  UserInfo::Clear();
}

// --- world clock ---

void NetworkManager::CalculateVelmoraTimeOffset(int64_t serverSeconds) {
  // The offset is server time minus device time: a device five seconds behind gets +5. A constant
  // difference between the clocks, time zone included, is absorbed in it.
  _velmoraTimeOffsetSeconds = TimeSpan(GetVelmoraTime(serverSeconds).Ticks() - DateTime::Now().Ticks()).TotalSeconds();
}

DateTime NetworkManager::GetVelmoraTime(int64_t serverSeconds) const {
  // Server seconds count from the start of 2015, not 1970: 86400 is midnight on 2 January 2015.
  return _epoch.AddTicks(serverSeconds * TimeSpan::TicksPerSecond);
}

DateTime NetworkManager::GetCurrentVelmoraTime() const { return DateTime::Now().AddSeconds(_velmoraTimeOffsetSeconds); }

int32_t NetworkManager::GetCurrentVelmoraTimeDay() const {
  // The cast drops the part of a day: 36 hours after the epoch is day 1.
  return static_cast<int32_t>(TimeSpan(GetCurrentVelmoraTime().Ticks() - _epoch.Ticks()).TotalDays());
}

bool NetworkManager::IsVelmoraTimeToday(DateTime time) const {
  const DateTime now = GetCurrentVelmoraTime();
  // The year is needed as well, because the same day number returns each year. The time passed in
  // must be on the world clock.
  return time.Year() == now.Year() && time.DayOfYear() == now.DayOfYear();
}

// --- pause and focus ---

void NetworkManager::FocusChange(bool paused) {
  if (paused) {
    _timeWhenPaused = DateTime::Now();
  } else {
    const DateTime now = DateTime::Now();
    // Takes the time away out of the offset, so the world clock goes on from where it stopped:
    // after 60 seconds the device clock has gained 60 and the offset loses 60.
    _velmoraTimeOffsetSeconds += TimeSpan(_timeWhenPaused.Ticks() - now.Ticks()).TotalSeconds();
    // Moved forward so that a second resume without a pause between them doesn't subtract the same
    // gap again.
    _timeWhenPaused = now;
  }
  if (!IsLoggedIn()) return;
  const bool mobile = Engine::Application::isMobilePlatform();
  if (mobile && paused) {
    // If the connection drops while the app is in the background, ConnectionLostRoutine finds this
    // reason and restarts without a splash error.
    DisconnectReason = ::DisconnectReason::Focus;
    return;
  }
  if (mobile && !paused) {
    if (GCR* gcr = GCR::instance())
      gcr->StartCoroutine(CanReachKVRTServers(
          [self = Engine::Ref<NetworkManager>(this)](bool ok) {
            if (!ok && self) self->Disconnect(::DisconnectReason::Focus);
          },
          false));
  }
  if (!mobile && paused) return;
  // Reached only on a return to the game, on mobile or elsewhere.
  FacilitatorXtHandler::RequestVelmoraTime();
}

void NetworkManager::OnApplicationPause(bool paused) {
  SingletonManagerBase::OnApplicationPause(paused);
  // Mobile platforms act on pause events and the others on focus events, so one switch of apps
  // isn't handled twice. The focus flag has the opposite sense and is inverted below.
  if (Engine::Application::isMobilePlatform() && !IsFakeServerMode()) FocusChange(paused);
}

void NetworkManager::OnApplicationFocus(bool focused) {
  SingletonManagerBase::OnApplicationFocus(focused);
  if (!Engine::Application::isMobilePlatform() && !IsFakeServerMode()) FocusChange(!focused);
}

void NetworkManager::External_OnApplicationPause(bool paused) {
  // Skips the platform and mode tests of the two handlers above, then starts the connection-lost
  // handling, which acts on the stored reason half a second later.
  FocusChange(paused);
  if (GCR* gcr = GCR::instance()) gcr->StartCoroutine(ConnectionLostRoutine());
}

// --- reachability ---

bool NetworkManager::internetIsReachable() {
  const CoreGlobalSettingsManager* settings = CoreGlobalSettingsManager::coreInstance();
  // Reads the airplane-mode setting only and sends nothing. Missing settings count as offline.
  return settings && !settings->airplaneMode;
}

Engine::Routine NetworkManager::CanReachInternet(std::function<void(bool)> callback) {
  const float start = Engine::Time::realtimeSinceStartup();
  while (!internetIsReachable()) {
    // Polls every half second and gives up at the first check more than 3 seconds after the start.
    // Real time is used, so game time scaling has no effect on the limit.
    if (Engine::Time::realtimeSinceStartup() - start > 3.0f) {
      Dbg::LogError("NetworkReachability.NotReachable");
      if (callback) callback(false);
      CoreSharedUtils::CoreReset(SplashError::NO_INTERNET);
      co_return;
    }
    co_yield Engine::WaitForSecondsRealtime{0.5f};
  }
  std::string error;
  // The probe sites default to the landed internet check's addresses.
  const std::vector<std::string>& defaults = CoreSharedUtils::InternetCheckAddresses();
  const char* const sites[] = {"internetProbeSite1", "internetProbeSite2"};
  for (size_t i = 0; i < 2; ++i) {
    const std::string url =
        Engine::BuildSettings::GetString(sites[i], i < defaults.size() ? defaults[i] : std::string("http://127.0.0.1/"));
    std::shared_ptr<Engine::WebRequest> request = Engine::WebRequest::Get(url);
    request->Send();
    // The shared pointer lives in the coroutine across the wait, so the raw pointer in the
    // condition stays valid.
    const Engine::WebRequest* r = request.get();
    co_yield Engine::WaitUntil{[r] { return r->isDone(); }};
    // Only status 200 counts, and the first site that gives it ends the check. Otherwise the next
    // site is tried, and the error kept is the last one's.
    if (request->state() == Engine::WebRequest::State::Finished && request->statusCode() == 200) {
      if (callback) callback(true);
      co_return;
    }
    error = request->error();
  }
  Dbg::Report("CanReachInternet Failed: " + error);
  // Unlike the airplane-mode exit above, failed probes don't restart the game; the caller decides.
  if (callback) callback(false);
}

Engine::Routine NetworkManager::CanReachKVRTServers(std::function<void(bool)> callback, bool socketCheck) {
  // Checked once, without the waiting period of CanReachInternet.
  if (!internetIsReachable()) {
    Dbg::LogError("NetworkReachability.NotReachable");
    if (callback) callback(false);
    CoreSharedUtils::CoreReset(SplashError::NO_INTERNET);
    co_return;
  }
  std::shared_ptr<Engine::WebRequest> request = Engine::WebRequest::Get(EndpointHealthCheck());
  request->Send();
  const Engine::WebRequest* r = request.get();
  co_yield Engine::WaitUntil{[r] { return r->isDone(); }};
  // An empty body fails even with status 200. Reachability is asked again because it may have
  // changed during the wait.
  if (request->state() == Engine::WebRequest::State::Finished && request->statusCode() == 200 &&
      !request->body().empty() && internetIsReachable()) {
    if (callback) callback(true);
  } else {
    // Answered before the reset, as when the device is offline, so a caller waiting on the
    // answer (a disabled button) is released.
    if (callback) callback(false);
    CoreSharedUtils::CoreReset(SplashError::NO_INTERNET);
  }
  // The health check covers only the web endpoint; this asks over the game connection and restarts
  // if the pass flag isn't set after five seconds. FocusChange passes false and skips it.
  if (socketCheck && IsLoggedIn()) {
    FacilitatorXtHandler::RequestSocketConnectionCheck();
    co_yield Engine::WaitForSeconds{5.0f};
    if (!FacilitatorXtHandler::SocketConnectionCheckPassed) CoreSharedUtils::CoreReset(SplashError::FORCE_RESET);
  }
}

void NetworkManager::ResetStaticsForTesting() {
  // Must go along with the frame clock: a time of 500 left over when the clock is back at 2 gives
  // an elapsed time of -498, which is below even an interval of 0, and the command would be
  // dropped.
  LastRequestTimes().clear();
  RedundantCmdTimeOverrides().clear();
  _redundantTime = 0;
  _sessionID = 0;
  AutoLogin = true;
  AutoLoginRoomName.clear();
  AutoLoginBuddyName.clear();
  DisconnectReason = ::DisconnectReason::Lost;
  UserName.clear();
  DeviceAdvertiserId = "-1";
  ServerChartVersion.reset();
  LoginBackoffTs.reset();
  OpenTwoFactorWindow = nullptr;
  KVRTServerEnvironment::ResetForTesting();
  // Its send clock is the frame clock's, which a new runtime starts again from 0.
  AvatarXtHandler::ResetForTesting();
}
