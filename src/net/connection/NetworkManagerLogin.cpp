// The log-in road of the network manager: web authentication (with two-factor codes and the
// back-off after an overloaded authenticator), the session-data service, the connection and
// zone log-ins, account creation, the developer log-in, token refresh, renames, the parent
// e-mail and the legacy saved log-in keys. No token, password or authorization value is logged;
// unexpected bodies are logged at most 200 UTF-16 units, a 200 body never.
#include <openssl/sha.h>

#include <cctype>
#include <exception>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/CoreGlobalSettingsManager.h"
#include "core/CoreLocalSaveManager.h"
#include "core/CorePlatformManager.h"
#include "core/GlobalSettingsEnums.h"
#include "core/GlobalSettingsManager.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/GCR.h"
#include "data/CoreChartDataManager.h"
#include "data/charts/AnalyticsChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "engine/Application.h"
#include "engine/WebForm.h"
#include "engine/WebRequest.h"
#include "model/UserInfoMe.h"
#include "net/LoginReplyHandler.h"
#include "net/analytics/AnalyticsManager.h"
#include "net/LoginStatus.h"
#include "net/NetWindows.h"
#include "net/connection/AccountListManager.h"
#include "net/connection/FakeServerManager.h"
#include "net/connection/LoginObj.h"
#include "net/connection/NetworkManager.h"
#include "net/connection/RealServerManager.h"
#include "core/messaging/EventID.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/RenameRequiredMessage.h"
#include "net/services/WebUtils.h"
#include "util/InvariantNumber.h"
#include "util/TextUtf16.h"
#include "util/core/CoreDateUtils.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kUseUnauthHeader = "93029";
constexpr std::string_view kOvTs = "87060";
constexpr std::string_view kLoginBackoffTime = "85743";
constexpr size_t kLoggedBodyUnits = 200;
constexpr std::string_view kDeviceTypeEvent = "27364";

// Also reaches this class: `OnLoginMessage` listens to OnLogin, so a failure posted here
// disconnects, and either outcome sets `_state` back to None.
void PostLogin(LoginStatus status) { CoreMessageManager::SendMessageOld(EventID::OnLogin, {"status", status}); }
// The step before OnLogin. `OnApiLogin` passes a failure on as OnLogin and answers a success by
// opening the game connection, so a success must go out after the server hosts and user data are
// in place.
void PostApiLogin(LoginStatus status) {
  CoreMessageManager::SendMessageOld(NetworkEventID::OnApiLogin, {"status", status});
}

std::string Trimmed(const std::string& text) { return std::string(TextUtf16::Trim(text)); }

// ASCII text of the JSON: anything else as "\\u" escapes.
std::string AsciiJson(const Json& json) { return json.dump(-1, ' ', true); }

std::string BodyForLog(const std::string& body) { return TextUtf16::Truncate(body, kLoggedBodyUnits); }

void LogUnexpectedAuth(int32_t code, const std::string& body) {
  Dbg::LogError("NetworkManager.DoAuthenticate--- unexpected responseCode=" + Invariant::ToString(code) +
                " body=" + BodyForLog(body));
}

// `word` must be given in lower case, since the text alone is lowered before the search.
bool ContainsIgnoringCase(const std::string& text, std::string_view word) {
  return TextUtf16::ToLowerInvariant(text).find(word) != std::string::npos;
}

// Empty when the settings instance is absent or of another type (`dynamic_cast` gives null for
// both); the addresses then carry "client_version=" without a value.
std::string AppVersion() {
  const auto* settings = dynamic_cast<const GlobalSettingsManager*>(CoreGlobalSettingsManager::coreInstance());
  return settings ? settings->version : std::string();
}

// The clock of the log-in back-off, in milliseconds. `LoginBackoffTs` is set from it and compared
// with it, so both must keep this unit.
int64_t WorldNowMs() { return CoreDateUtils::ToUnixTimestamp(CoreDateUtils::Now()); }

// Maps the "error_code" of a 401 body: {"error_code": 102} gives Error_Banned. A body that is no
// object, a missing code or one sent as text ("102") gives Error_Unknown.
LoginStatus StatusOf401(const Json& body) {
  const auto code = body.is_object() ? body.find("error_code") : body.end();
  if (code == body.end() || !code->is_number_integer()) return LoginStatus::Error_Unknown;
  switch (code->get<int64_t>()) {
    case 100: return LoginStatus::Error_TokenExpired;
    case 101: return LoginStatus::Error_CredentialsInvalid;
    case 102: return LoginStatus::Error_Banned;
    case 103: return LoginStatus::Error_Suspended;
    case 106: return LoginStatus::Error_AccountDisabled;
    case -1: return LoginStatus::Error_Connection;
    default: return LoginStatus::Error_Unknown;
  }
}

// Throws when the member is missing or not a string, so call it inside a try. A body that is no
// object ends the same way, because `find` gives `end()` there. The message holds the member's
// name, not its value, and may be logged.
std::string StringMember(const Json& object, const char* name) {
  const auto it = object.find(name);
  if (it == object.end() || !it->is_string()) throw std::invalid_argument(std::string("member \"") + name + "\"");
  return it->get<std::string>();
}

// Starts with "&", so it has to follow at least one query parameter. Empty outside the RC deploy
// state.
std::string ReleaseCandidateQuery(const NetworkManager& network) {
  return network._serverDeployState == ServerDeployState::RC ? "&rc_token=" + network._releaseCandidateToken
                                                              : std::string();
}

// The environment takes the answer's host unless it fixes its own (only PROD overrides that).
bool TakesServerHost(const KVRTServerEnvironment& environment) {
  return !environment.isUrlHardcoded || CoreGlobalSettingsManager::ServerTier() == ServerTier::PROD;
}

// "{0}" and "{1}" of an endpoint filled with percent-escaped path pieces.
std::string WithPathPieces(std::string url, const std::string& first, const std::string& second) {
  url.replace(url.find("{0}"), 3, Engine::WebRequest::EscapeURL(first));
  url.replace(url.find("{1}"), 3, Engine::WebRequest::EscapeURL(second));
  return url;
}

// A form with "token" posted to the address; the callback hears whether the answer was 200.
Engine::Routine PostTokenForm(std::string url, std::string token, std::function<void(bool)> callback) {
  Engine::WebForm form;
  form.AddField("token", token);
  WWWResponse answer;
  co_yield WebUtils::WebRequestPost(url, form, [&](const WWWResponse& r) { answer = r; });
  if (callback) callback(answer.status == 200);
}

}  // namespace

// --- starting a log-in ---

void NetworkManager::Login(const std::string& userName, const std::string& password, ServerMode mode) {
  // The empty token makes `AuthenticationBody` send the name and password.
  StartGameLogin(userName, password, "", mode);
}

void NetworkManager::LoginWithToken(const std::string& userName, const std::string& token, ServerMode mode) {
  // The empty password makes `AuthenticationBody` send the refresh token, without the user name.
  StartGameLogin(userName, "", token, mode);
}

// Common start of both game log-ins. With the real server it goes through web authentication,
// session data, connection and zone log-in; with the fake server it goes straight to the
// connection.
void NetworkManager::StartGameLogin(const std::string& userName, const std::string& password, const std::string& token,
                                    ServerMode mode) {
  NetworkManager* network = instance();
  if (!network) return;
  // Set before anything starts: `OnApiLogin`, `OnSfsConnected` and `OnLoginMessage` choose their
  // branch by this state.
  network->_state = LoginState::Game;
  // An offline-only client stays on its fake server whatever the log-in asks for.
  network->SetServerMode(mode);
  // Tests the stored mode, not the `mode` argument, because `SetServerMode` may have kept the fake
  // server.
  if (network->_serverMode == ServerMode::FakeServer) {
    // No web authentication offline: the fake server logs in the given user (its world log-in
    // answer carries this name, which the avatar list that follows it is checked against).
    UserName = Trimmed(userName);
    // `OnSfsConnected` later hands this to the fake server's log-in together with `UserName`. The
    // password is not used on this road.
    network->_authToken = Trimmed(token);
    network->Connect();
    return;
  }
  WebUtils::Start(network->DoAuthenticate(userName, password, token, ""));
}

// Account creation skips authentication: it asks the web service for a game server, connects, and
// then enters the account zone without a name or token.
void NetworkManager::LoginToCreateAccount() {
  NetworkManager* network = instance();
  if (!network) return;
  network->_state = LoginState::CreateAccount;
  // The mode is read back on the next line for the same reason as in `StartGameLogin`: the request
  // for the real server may not be granted.
  network->SetServerMode(ServerMode::RealServer);
  if (network->_serverMode == ServerMode::FakeServer) {
    // An offline-only client asks the fake server's stand-in of the web service.
    UserName.clear();
    // Cleared with the name so that nothing of an earlier account is carried into the creation of
    // a new one.
    network->_authToken.clear();
    FakeServerManager::FindServerForCreateAccount();
    return;
  }
  WebUtils::Start(network->DoWebAPIGetServerForCreateAccount());
}

// --- authentication ---

std::vector<std::pair<std::string, std::string>> NetworkManager::AuthenticationHeaders() {
  std::string platform = ToString(CorePlatformManager::GetSimplePlatformFromRunTime());
  // The cast to `unsigned char` is needed because `std::tolower` is undefined for negative `char`
  // values other than EOF.
  for (char& c : platform) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::vector<std::pair<std::string, std::string>> headers = {{"Content-Type", "application/json"},
                                                              {"KV-Platform", platform}};
  // Uses the static `UserName`, so `DoAuthenticate` has to store the name before it asks for the
  // headers.
  if (GlobalChartData::GetBoolWithDefID(kUseUnauthHeader, false))
    headers.emplace_back("KV-Username", Engine::WebRequest::EscapeURL(UserName));
  headers.emplace_back("OV_TS", GlobalChartData::GetStringWithDefID(kOvTs, ""));
  return headers;
}

// The password wins over the token: with both given, "userName" and "password" are sent and
// "refresh_token" is left out. With neither, the body holds just the domain, address and device
// id, plus the code if there is one.
std::string NetworkManager::AuthenticationBody(const std::string& userName, const std::string& password,
                                               const std::string& token, const std::string& code) {
  Json body = Json::object();
  body["domain"] = "mobile";
  body["ip"] = GetIPAddress();
  body["df"] = Engine::SystemInfo::deviceUniqueIdentifier();
  if (!password.empty()) {
    body["userName"] = userName;
    body["password"] = password;
  } else if (!token.empty()) {
    body["refresh_token"] = token;
  }
  // The two-factor code is added to the credentials rather than replacing them, so the second
  // attempt has to bring the same password or token again.
  if (!code.empty()) body["otp"] = code;
  return AsciiJson(body);
}

// One authentication attempt, from back-off check to posted outcome. The two-factor window starts
// it anew with the entered code, so all steps, the back-off included, run again for that attempt.
Engine::Routine NetworkManager::DoAuthenticate(std::string userName, std::string password, std::string token,
                                               std::string code) {
  // Trimmed before use, so a password of blanks counts as no password and `AuthenticationBody`
  // falls back to the token.
  userName = Trimmed(userName);
  password = Trimmed(password);
  token = Trimmed(token);
  code = Trimmed(code);
  // Stored ahead of the request: `AuthenticationHeaders` may send it, and `SaveLoginInfo` files
  // the tokens under it.
  UserName = userName;
  // While the back-off lasts, no request goes out; the attempt fails with Error_Unknown after one
  // second. The first attempt at or after the stored moment clears it and goes on. Being static,
  // the back-off also survives a game reset.
  if (LoginBackoffTs) {
    if (WorldNowMs() < *LoginBackoffTs) {
      co_yield Engine::WaitForSecondsRealtime{1};
      PostLogin(LoginStatus::Error_Unknown);
      co_return;
    }
    LoginBackoffTs.reset();
  }
  WWWResponse answer;
  bool answered = false;
  // The lambda may capture locals by reference because they live in this coroutine's frame, which
  // stays suspended here until the request is done.
  co_yield WebUtils::WebRequestPost(EndpointAuthenticate(), AuthenticationBody(userName, password, token, code),
                                    AuthenticationHeaders(), [&](const WWWResponse& r) {
                                      answer = r;
                                      answered = true;
                                    });
  // Tells a delivered reply from the default-made `answer`, which must not be read as one.
  if (!answered) co_return;
  const AuthAnswer read = ReadAuthenticationAnswer(answer.status, answer.text);
  switch (read.kind) {
    // Nothing is posted when the window opens, so `_state` stays as it is for the attempt that
    // follows the player's code.
    case AuthAnswer::Kind::TwoFactor:
      if (!OpenTwoFactorWindow) {
        Dbg::LogError("NetworkManager.DoAuthenticate--- two-factor code asked for, but no window to ask it");
        PostLogin(LoginStatus::Error_UserInterrupted2FA);
        co_return;
      }
      // This routine ends before the player reacts, so the submit action holds its own copies of
      // the credentials. A code the server rejects with "invalid_otp" leads back to this case and
      // opens the window again.
      OpenTwoFactorWindow(
          userName, password,
          [this, userName, password, token](const std::string& entered) {
            WebUtils::Start(DoAuthenticate(userName, password, token, entered));
          },
          [] { PostLogin(LoginStatus::Error_UserInterrupted2FA); });
      co_return;
    case AuthAnswer::Kind::Tokens:
      // Both tokens are stored before the next two steps: `SaveLoginInfo` saves `_refreshToken`,
      // and `GetPlayerSessionData` sends `_authToken` as its bearer token.
      _authToken = read.authToken;
      _refreshToken = read.refreshToken;
      SaveLoginInfo(false);
      co_yield GetPlayerSessionData();
      // The session-data routine posts its own outcome. Falling through to the `PostLogin` below
      // would add a failure, since `read.status` is still Error_Unknown here.
      co_return;
    case AuthAnswer::Kind::Backoff:
      // The chart value is in seconds, the clock in milliseconds: 30 puts the end 30000 ms ahead.
      // It is widened to 64 bits before the multiplication, as a 32-bit product would overflow
      // above 2147483 seconds. A value of 0 holds nothing back, because the check in
      // `DoAuthenticate` is a strict "less than".
      LoginBackoffTs = WorldNowMs() + int64_t{GlobalChartData::GetIntWithDefID(kLoginBackoffTime, 0)} * 1000;
      break;
    case AuthAnswer::Kind::Post: break;
  }
  PostLogin(read.status);
}

// Turns status and body into the next step without touching the manager's state. The result starts
// as Post with Error_Unknown, so a path that sets nothing ends as a plain failure. The order of
// the tests matters: an unparsable body is settled before any status is looked at.
NetworkManager::AuthAnswer NetworkManager::ReadAuthenticationAnswer(int32_t code, const std::string& text) {
  AuthAnswer read;
  // No body reads as no object (a null answer), not as a parse failure.
  Json body = text.empty() ? Json() : Json::parse(text, nullptr, false);
  if (body.is_discarded()) {
    try {
      // Parsed a second time because the non-throwing form above gives no reason; this one throws,
      // and its message goes to the log.
      const Json again = Json::parse(text);
    } catch (const std::exception& e) {
      Dbg::LogError(std::string("Unable to parse auth response: ") + e.what());
    }
    // From here on the status that arrived no longer counts. An HTML page sent with 502 is handled
    // as 404 and ends as Error_ServerNotFound, while a 502 with an empty body keeps its code and
    // ends as Error_Unknown.
    code = 404;
    read.status = LoginStatus::Error_ServerNotFound;
  }
  // Searches the raw text, so it does not matter which member holds the word. A 422 with neither
  // word falls through to the logged failure at the end.
  if (code == 422 &&
      (ContainsIgnoringCase(text, "pending_otp_confirmation") || ContainsIgnoringCase(text, "invalid_otp"))) {
    read.kind = AuthAnswer::Kind::TwoFactor;
    return read;
  }
  // Both tokens must be present as strings. `kind` is set last, so when the second one is missing
  // the answer stays a failure and the first is never used.
  if (code == 200) {
    try {
      read.authToken = StringMember(body, "auth_token");
      read.refreshToken = StringMember(body, "refresh_token");
      read.kind = AuthAnswer::Kind::Tokens;
    } catch (const std::exception& e) {
      Dbg::LogError(std::string("NetworkManager.DoAuthenticate--- unreadable answer: ") + e.what());
    }
    return read;
  }
  // Just the empty object "{}" starts the back-off. A 503 object with members is logged and fails
  // at once, and a 503 without a body parses to null, is no object, and reaches the general
  // failure below.
  if (code == 503 && body.is_object()) {
    if (body.empty()) read.kind = AuthAnswer::Kind::Backoff;
    else LogUnexpectedAuth(code, text);
    return read;
  }
  if (code == 401) {
    read.status = StatusOf401(body);
    return read;
  }
  LogUnexpectedAuth(code, text);
  return read;
}

// --- session data ---

Engine::Routine NetworkManager::GetPlayerSessionData() {
  const std::string url = EndpointPlayerSessionData() + "?client_version=" + AppVersion() + "&domain=mobile" +
                          ReleaseCandidateQuery(*this);
  WWWResponse answer;
  WebUtils::Headers headers;
  headers.emplace_back("Authorization", "Bearer " + _authToken);
  co_yield WebUtils::WebRequestGet(url, "", headers, [&](const WWWResponse& r) { answer = r; });
  const SessionAnswer read = ReadSessionDataAnswer(answer.status, answer.text);
  switch (read.kind) {
    case SessionAnswer::Kind::Failure:
      PostApiLogin(LoginStatus::Error_Unknown);
      co_return;
    case SessionAnswer::Kind::Maintenance:
      LastMaintenanceMode = DateTime::Now();
      PostLogin(LoginStatus::Error_ServerMaintenance);
      co_return;
    // The rename token travels in its own message, because the OnLogin posted after it carries
    // nothing but a status.
    case SessionAnswer::Kind::Rename: {
      RenameRequiredMessage message(read.renameToken);
      CoreMessageManager::SendMessage(message);
      PostLogin(LoginStatus::Error_RenameRequired);
      co_return;
    }
    case SessionAnswer::Kind::Success: break;
  }
  // Has to happen before the success is posted, since that makes `OnApiLogin` connect. One host
  // serves both addresses. It is written into the environment object itself, so it remains there
  // for later connections. With a fixed host the real server manager still receives the
  // configuration, unchanged.
  if (_serverEnvironment) {
    if (TakesServerHost(*_serverEnvironment)) _serverEnvironment->sfsURL = _serverEnvironment->blueboxURL = read.host;
    if (RealServerManager* real = RealServerManager::instance()) real->SetServerConfig(*_serverEnvironment);
  }
  // The user data is read in before the success goes out, because `OnApiLogin` looks at
  // `UserInfo::Me` to decide whether to connect. Data that throws while being parsed turns the
  // log-in into a failure.
  try {
    UserInfo::Me::ParseAPILoginData(nlohmann::json::parse(answer.text));
  } catch (const std::exception& e) {
    Dbg::LogError(std::string("NetworkManager.DoAuthenticate -- unreadable session data: ") + e.what());
    PostApiLogin(LoginStatus::Error_Unknown);
    co_return;
  }
  // A changed language needs its chart data. The download is started on the runner and not
  // awaited, so the log-in goes on while it runs.
  if (read.language != CoreGlobalSettingsManager::language()) {
    CoreGlobalSettingsManager::SetLanguage(read.language);
    if (CoreChartDataManager* charts = CoreChartDataManager::coreInstance())
      if (GCR* runner = GCR::instance()) runner->StartCoroutine(charts->GetCurrentHashesAndDownloadDBsIfNeeded(false, true));
  }
  PostApiLogin(LoginStatus::Success);
}

// Checks in a fixed order: unreadable answer, missing host, rename, then language. The first that
// applies decides, so an answer without a host counts as maintenance even when it also asks for a
// rename.
NetworkManager::SessionAnswer NetworkManager::ReadSessionDataAnswer(int32_t code, const std::string& text) {
  SessionAnswer read;
  Json body;
  std::string failure;
  if (code == 200) {
    try {
      body = Json::parse(text);
      if (!body.is_object()) failure = "not a JSON object";
    } catch (const std::exception& e) {
      failure = e.what();
    }
  }
  // Both kinds of failure share one log line. For a 200 that could not be read, the reason stands
  // in place of the body, because a good answer's body holds account data.
  if (code != 200 || !failure.empty()) {
    Dbg::LogError("NetworkManager.DoAuthenticate -- Error fetching from PSD responseCode=" + Invariant::ToString(code) +
                  "  body=" + (code == 200 ? "(unreadable: " + failure + ")" : BodyForLog(text)));
    return read;
  }
  const auto gameServer = body.find("game_server");
  read.host = gameServer != body.end() && gameServer->is_string() ? gameServer->get<std::string>() : "";
  // A "game_server" that is missing or not a string was read as empty above, so it counts as
  // maintenance just like "NONE_AVAIL".
  if (read.host.empty() || read.host == "NONE_AVAIL") {
    read.kind = SessionAnswer::Kind::Maintenance;
    return read;
  }
  const auto rename = body.find("rename_required");
  // Needs the JSON value true; the text "true" does not ask for a rename. A missing key still
  // gives Rename, with an empty token.
  if (rename != body.end() && rename->is_boolean() && rename->get<bool>()) {
    const auto key = body.find("rename_required_key");
    read.renameToken = key != body.end() && key->is_string() ? key->get<std::string>() : "";
    read.kind = SessionAnswer::Kind::Rename;
    return read;
  }
  // Without a language text the struct's default, English, stays in place, and the caller applies
  // it like a received one.
  const auto language = body.find("language");
  if (language != body.end() && language->is_string())
    read.language = LocalizationChartData::GetSystemLanguageByAbbreviation(language->get<std::string>());
  read.kind = SessionAnswer::Kind::Success;
  return read;
}

// --- account creation ---

Engine::Routine NetworkManager::DoWebAPIGetServerForCreateAccount() {
  UserName.clear();
  const std::string url = EndpointAvailableGameServersUrl() + "/" + WebRegion + "?ip=" +
                          Engine::WebRequest::EscapeURL(GetIPAddress()) + "&client_version=" + AppVersion() +
                          "&domain=mobile" + ReleaseCandidateQuery(*this);
  WWWResponse answer;
  co_yield WebUtils::WebRequestGet(url, [&](const WWWResponse& r) { answer = r; });
  const CreateAccountAnswer read = ReadCreateAccountAnswer(answer.status, answer.text);
  if (read.status == LoginStatus::Success) {
    // The bluebox address is replaced along with the smartfox one, even by an empty text when the
    // answer names none. Without a smartfox host the environment keeps both of its own.
    if (_serverEnvironment && TakesServerHost(*_serverEnvironment) && read.smartfoxServer) {
      _serverEnvironment->sfsURL = *read.smartfoxServer;
      _serverEnvironment->blueboxURL = read.blueboxServer;
    }
    // Dropped so that a token from an earlier log-in does not remain while a new account is made.
    _authToken.clear();
    if (_serverEnvironment)
      if (RealServerManager* real = RealServerManager::instance()) real->SetServerConfig(*_serverEnvironment);
    PostApiLogin(LoginStatus::Success);
    co_return;
  }
  // The maintenance time is noted for a 200 that brings no usable server, not for a 412, although
  // both give the same status.
  if (read.status == LoginStatus::Error_ServerMaintenance && answer.status == 200) LastMaintenanceMode = DateTime::Now();
  PostLogin(read.status);
  PostApiLogin(read.status);
}

// Codes without a branch keep the default Error_Unknown. A success needs "game_server" to be an
// object without "err": {"game_server":{"err":"full"}} reads as maintenance, while a 200 that is
// no JSON at all is logged and stays Error_Unknown. The hosts may be missing even on success.
NetworkManager::CreateAccountAnswer NetworkManager::ReadCreateAccountAnswer(int32_t code, const std::string& text) {
  CreateAccountAnswer read;
  if (code == -1) {
    read.status = LoginStatus::Error_Connection;
  } else if (code == 412) {
    read.status = LoginStatus::Error_ServerMaintenance;
  } else if (code == 200) {
    const Json body = Json::parse(text, nullptr, false);
    const auto server = body.is_object() ? body.find("game_server") : body.end();
    if (body.is_discarded()) {
      Dbg::LogError("NetworkManager.DoWebAPIGetServerForCreateAccount -- unreadable answer");
    } else if (body.is_object() && server != body.end() && server->is_object() && !server->contains("err")) {
      read.status = LoginStatus::Success;
      const auto sfs = server->find("smartfoxServer");
      const auto bluebox = server->find("blueboxServer");
      if (sfs != server->end() && sfs->is_string()) read.smartfoxServer = sfs->get<std::string>();
      if (bluebox != server->end() && bluebox->is_string()) read.blueboxServer = bluebox->get<std::string>();
    } else {
      read.status = LoginStatus::Error_ServerMaintenance;
    }
  }
  return read;
}

// --- bus listeners ---

void NetworkManager::AddLoginListeners(NetworkManager* manager) {
  CoreMessageManager::AddListener(NetworkEventID::OnApiLogin, manager, &NetworkManager::OnApiLogin);
  CoreMessageManager::AddListener(NetworkEventID::OnSfsConnected, manager, &NetworkManager::OnSfsConnected);
  CoreMessageManager::AddListener(NetworkEventID::OnSfsLogin, manager, &NetworkManager::OnSfsLogin);
  CoreMessageManager::AddListener(EventID::OnLogin, manager, &NetworkManager::OnLoginMessage);
  // Captures nothing and looks the manager up at each call, so it holds no pointer to a destroyed
  // one. That is why `RemoveLoginListeners` can leave it in place.
  RealServerManager::onLoginParamsReceived = [](const std::string& params) {
    if (NetworkManager* network = instance()) network->OnLoginParamsReceived(params);
  };
}

// Must name the same four events and handlers as `AddLoginListeners`, or the bus would keep a
// handler of a manager that is going away.
void NetworkManager::RemoveLoginListeners(NetworkManager* manager) {
  CoreMessageManager::RemoveListener(NetworkEventID::OnApiLogin, manager, &NetworkManager::OnApiLogin);
  CoreMessageManager::RemoveListener(NetworkEventID::OnSfsConnected, manager, &NetworkManager::OnSfsConnected);
  CoreMessageManager::RemoveListener(NetworkEventID::OnSfsLogin, manager, &NetworkManager::OnSfsLogin);
  CoreMessageManager::RemoveListener(EventID::OnLogin, manager, &NetworkManager::OnLoginMessage);
}

// Joins the web part of the log-in to the connection. Every failure becomes an OnLogin, through
// which `OnLoginMessage` cleans up.
void NetworkManager::OnApiLogin(Message& message) {
  const auto status = message.GetParam<LoginStatus>("status");
  if (status != LoginStatus::Success) {
    PostLogin(status);
    return;
  }
  // A success connects just while a game log-in or account creation is under way, so one that
  // arrives after `_state` went back to None opens nothing. With 0 days left the connection is
  // still made; a negative count makes none.
  if ((_state == LoginState::Game || _state == LoginState::CreateAccount) && UserInfo::Me::AccountExpirationDaysLeft >= 0)
    Connect();
}

// The connection is up, so the zone log-in follows: the account zone for a new account, otherwise
// the game's log-in zone. This includes a server switch, which uses the stored name and token.
void NetworkManager::OnSfsConnected(Message& message) {
  if (!message.GetParam<bool>("success")) {
    PostLogin(LoginStatus::Error_Unknown);
    return;
  }
  // Null in fake mode, so `real` also serves as the test for the real server further down.
  RealServerManager* real = IsRealServerMode() ? RealServerManager::instance() : nullptr;
  if (real) real->SetInitRoom();
  // Back to the default for the new connection, so that an earlier manual disconnect is not taken
  // as the reason of a later loss. The "::" is needed because the static member hides the enum of
  // the same name.
  DisconnectReason = ::DisconnectReason::Lost;
  if (_state == LoginState::CreateAccount) {
    if (real) real->Login("qxlAccountZone", "", "", _sessionID);
    else if (FakeServerManager* fake = IsFakeServerMode() ? FakeServerManager::instance() : nullptr)
      fake->LoginToAccountZone();
    return;
  }
  if (IsFakeServerMode()) {
    if (FakeServerManager* fake = FakeServerManager::instance()) fake->Login(UserName, _authToken);
  } else if (real) {
    // Uses the token from authentication, not a password. The session id is 0 when none was set or
    // a negative one was given.
    real->Login("qxlLogin", UserName, _authToken, _sessionID);
  }
}

// The password matters to the fake server alone; the real one gets the stored authentication
// token, or an empty one when there is no manager.
void NetworkManager::LoginToWorld(const std::string& userName, const std::string& password) {
  if (IsFakeServerMode()) {
    if (FakeServerManager* fake = FakeServerManager::instance()) fake->Login(userName, password);
    return;
  }
  NetworkManager* self = instance();
  if (RealServerManager* real = RealServerManager::instance())
    real->Login(RealServerManager::ZONE_QXL_LOGIN, userName, self ? self->_authToken : std::string(), _sessionID);
}

Engine::Routine NetworkManager::DelayConnect(float seconds) {
  co_yield Engine::WaitForSeconds{seconds};
  Connect();
}

// Completes account creation. A game log-in is left alone here: it completes when
// `OnLoginParamsReceived` has read the reply's parameters.
void NetworkManager::OnSfsLogin(Message& message) {
  if (_state != LoginState::CreateAccount) return;
  if (message.GetParam<bool>("success")) {
    // Marks the active server manager as logged in; without it `MakeRequest` would refuse the
    // requests that create the account.
    if (IsFakeServerMode()) {
      if (FakeServerManager* fake = FakeServerManager::instance()) fake->isLoggedIn = true;
    } else if (RealServerManager* real = RealServerManager::instance()) {
      real->SetIsLoggedIn(true);
    }
    _state = LoginState::None;
  }
}

// The end of each log-in attempt, whoever posted it. A failure also closes the connection, with
// Manual as the reason.
void NetworkManager::OnLoginMessage(Message& message) {
  const auto status = message.GetParam<LoginStatus>("status");
  if (status == LoginStatus::Success) {
    // A finished server switch is announced by its own event and sends no device event, since that
    // belongs to a fresh game log-in.
    if (_state == LoginState::SwitchServer) {
      CoreMessageManager::SendMessage(NetworkEventID::OnSwitchServer);
    } else if (_state == LoginState::Game) {
      if (AnalyticsManager* analytics = AnalyticsManager::instance()) {
        const auto def = AnalyticsChartData::HasInstance() ? AnalyticsChartData::GetDefWithDefID(kDeviceTypeEvent, false)
                                                           : nullptr;
        analytics->KVEvent(def.get(), Engine::SystemInfo::deviceModel());
      }
    }
  } else {
    Disconnect(::DisconnectReason::Manual);
  }
  // Cleared last, because the branches above read it. A late OnApiLogin success then finds None
  // and does not connect.
  _state = LoginState::None;
}

// Last step of the game log-in: sets the world clock, lets the reply handler take over the
// parameters, then posts OnLogin. The clock comes first, so the handler already runs on the
// server's time.
void NetworkManager::OnLoginParamsReceived(const std::string& paramsJson) {
  LoginObj login;
  try {
    login.Params = nlohmann::json::parse(paramsJson);
    const auto time = login.Params.find("velmoraTime");
    if (time == login.Params.end()) throw std::invalid_argument("velmoraTime: missing");
    // The time may come as text or as a number; `dump` turns the number 1700000000 into
    // "1700000000", so both go through the same parser. A missing or unreadable time ends the
    // log-in as a client version mismatch.
    const std::string text = time->is_string() ? time->get<std::string>() : time->dump();
    CalculateVelmoraTimeOffset(Invariant::ParseInt64(text));
  } catch (const std::exception& e) {
    Dbg::LogError(std::string("Log-in failed: ") + e.what());
    PostLogin(LoginStatus::Error_ClientVersionMismatch);
    return;
  }
  const LoginStatus status = LoginReplyHandler::Handle(login.Params);
  if (status != LoginStatus::Success) {
    PostLogin(status);
    return;
  }
  // Done before the success is posted, so the fake account's variables are set when the listeners
  // hear of the log-in.
  if (IsFakeServerMode()) FakeServerManager::SetAccountUserVars();
  CoreMessageManager::SendMessageOld(EventID::OnLogin, {"status", LoginStatus::Success, "loginObj", login});
}

// --- developer log-in, token refresh, renames, parent e-mail ---

std::optional<NetworkManager::RefreshAuthTokenResponse> NetworkManager::ReadRefreshAnswer(int32_t code,
                                                                                           const std::string& text) {
  // Not logged here: `RefreshAuthToken` logs answers other than 200, and this function logs a 200
  // it cannot read, so each failure gives one line. Of the members, "uuid" may be missing,
  // "auth_token" may not.
  if (code != 200) return std::nullopt;
  try {
    const Json body = Json::parse(text);
    RefreshAuthTokenResponse response;
    response.auth_token = StringMember(body, "auth_token");
    const auto uuid = body.find("uuid");
    if (uuid != body.end() && uuid->is_string()) response.uuid = uuid->get<std::string>();
    return response;
  } catch (const std::exception& e) {
    Dbg::LogError(std::string("NetworkManager.RefreshAuthToken -- unreadable answer: ") + e.what());
    return std::nullopt;
  }
}

std::string NetworkManager::HashDeveloperPassword(const std::string& password, bool hash) {
  if (!hash) return password;
  unsigned char digest[SHA_DIGEST_LENGTH];
  SHA1(reinterpret_cast<const unsigned char*>(password.data()), password.size(), digest);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  // Two digits for each byte, high half first: 0xAF gives 10 and 15, so "af". The 20 bytes of
  // SHA-1 make 40 characters.
  for (const unsigned char b : digest) {
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  return out;
}

void NetworkManager::DeveloperLogin(const std::string& userName, const std::string& password) {
  if (NetworkManager* network = instance()) WebUtils::Start(network->DoWebAPIDeveloperLogin(userName, password));
}

Engine::Routine NetworkManager::DoWebAPIDeveloperLogin(std::string userName, std::string password) {
  Engine::WebForm form;
  form.AddField("username", userName);
  form.AddField("password", HashDeveloperPassword(password, true));
  WWWResponse answer;
  co_yield WebUtils::WebRequestPost(EndpointDeveloperLogin(), form, [&](const WWWResponse& r) { answer = r; });
  // The whole body is the token that `ReleaseCandidateQuery` adds in the RC state. A failed log-in
  // keeps the earlier one.
  if (answer.status == 200) _releaseCandidateToken = answer.text;
  // Reported by its own event, not OnLogin, so a developer log-in neither changes `_state` nor
  // disconnects.
  CoreMessageManager::SendMessageOld(NetworkEventID::OnDeveloperLogin, {"success", answer.status == 200});
}

// Replaces the stored authentication token before the callback runs, so requests made from there
// already use the new one. On failure the old token stays and the callback gets nothing. The
// refresh token itself does not change.
Engine::Routine NetworkManager::RefreshAuthToken(std::function<void(std::optional<std::string>)> callback) {
  std::string url = EndpointAuthenticatorRefreshAuthToken();
  url.replace(url.find("{0}"), 3, Engine::WebRequest::EscapeURL(_refreshToken));
  WWWResponse answer;
  co_yield WebUtils::WebRequestGet(url, [&](const WWWResponse& r) { answer = r; });
  std::optional<std::string> token;
  if (const auto read = ReadRefreshAnswer(answer.status, answer.text)) {
    _authToken = read->auth_token;
    token = read->auth_token;
  } else if (answer.status != 200) {
    // Logs the endpoint with its "{0}" still in it, as the filled address contains the refresh
    // token.
    Dbg::LogError("NetworkManager.RefreshAuthToken -- responseCode=" + Invariant::ToString(answer.status) +
                  " url=" + EndpointAuthenticatorRefreshAuthToken());
  }
  if (callback) callback(token);
}

// Not a coroutine itself: the address is built during the call and the returned routine holds
// copies, so it no longer needs the manager. The rename token is sent twice, in the path and in
// the form.
Engine::Routine NetworkManager::ValidateUsernameForRename(std::string newUserName, std::string renameToken,
                                                          std::function<void(bool)> callback) {
  return PostTokenForm(WithPathPieces(EndpointValidateUsernameForRename(), newUserName, renameToken), renameToken,
                       std::move(callback));
}

Engine::Routine NetworkManager::Rename(std::string oldUserName, std::string newUserName, std::string token,
                                       std::function<void(bool)> callback) {
  return PostTokenForm(WithPathPieces(EndpointRename(), oldUserName, newUserName), token, std::move(callback));
}

// Codes without a text of their own, such as 500, share the default id.
std::string NetworkManager::PasswordResetTextId(int32_t code) {
  switch (code) {
    case 200: return "21556";
    case 403: return "33121";
    case 404: return "28095";
    case 422: return "51446";
    case 423: return "51447";
    default: return "21557";
  }
}

void NetworkManager::SendPasswordReset(const std::string& userName, const std::string& parentEmail) {
  if (NetworkManager* network = instance()) WebUtils::Start(network->DoPasswordReset(userName, parentEmail));
}

Engine::Routine NetworkManager::DoPasswordReset(std::string userName, std::string parentEmail) {
  Engine::WebForm form;
  form.AddField("screen_name", userName);
  form.AddField("email", parentEmail);
  WWWResponse answer;
  co_yield WebUtils::WebRequestPost(EndpointPasswordResetUrl(), form, [&](const WWWResponse& r) { answer = r; });
  NetWindows::QueuePopupOK(LocalizationChartData::GetString(PasswordResetTextId(answer.status)));
}

void NetworkManager::ResendParentEmail() {
  if (NetworkManager* network = instance()) WebUtils::Start(network->DoSendParentEmail(UserInfo::Me::ParentEmail.value_or(""), nullptr));
}

void NetworkManager::UpdateParentEmail(const std::string& email,
                                       std::function<void(int32_t, const std::string&)> callback) {
  if (NetworkManager* network = instance()) WebUtils::Start(network->DoSendParentEmail(email, std::move(callback)));
}

// Name and token are read when the routine runs, so both must belong to the account whose parent
// is written to.
Engine::Routine NetworkManager::DoSendParentEmail(std::string email,
                                                  std::function<void(int32_t, const std::string&)> callback) {
  Json body = Json::object();
  body["email"] = email;
  body["screen_name"] = UserName;
  body["domain"] = "mobile";
  body["df"] = Engine::SystemInfo::deviceUniqueIdentifier();
  const WebUtils::Headers headers = {{"Content-Type", "application/json"}, {"Authorization", "Bearer " + _authToken}};
  // Without a callback the answer is dropped, whatever its status. With one, the caller gets the
  // raw status and body and judges them itself.
  if (!callback) {
    co_yield WebUtils::WebRequestPost(EndpointSendParentEmail(), AsciiJson(body), headers, nullptr);
    co_return;
  }
  WWWResponse answer;
  co_yield WebUtils::WebRequestPost(EndpointSendParentEmail(), AsciiJson(body), headers,
                                    [&](const WWWResponse& r) { answer = r; });
  callback(answer.status, answer.text);
}

// --- saved log-in ---

void NetworkManager::SaveLoginInfo(bool useLegacy) {
  const NetworkManager* network = instance();
  const std::string token = network ? network->_refreshToken : std::string();
  if (!useLegacy) {
    AccountListManager::AddAccountToList(UserName, 0, "", token);
    return;
  }
  CoreLocalSaveManager& save = CoreLocalSaveManager::instance();
  if (!token.empty()) save.SetString("savedToken", token, false);
  save.SetString("savedUserName", UserName, false);
}

// Name and token are set first because `SaveLoginInfo` takes both from there, not from arguments.
void NetworkManager::SetAndSaveLoginInfo(const std::string& name, const std::string& token) {
  UserName = name;
  if (NetworkManager* network = instance()) network->_refreshToken = token;
  SaveLoginInfo(false);
}

std::string NetworkManager::GetSavedUserName() { return CoreLocalSaveManager::instance().GetString("savedUserName", false); }
std::string NetworkManager::GetSavedToken() { return CoreLocalSaveManager::instance().GetString("savedToken", false); }

// Affects the legacy keys, not the account list. A guest loses the saved name as well; other
// players keep it for their next log-in.
void NetworkManager::ClearSavedToken() {
  CoreLocalSaveManager& save = CoreLocalSaveManager::instance();
  save.DeleteKey("savedToken", false);
  if (UserInfo::Me::IsGuest()) save.DeleteKey("savedUserName", false);
}

// Removes the name for every player, where `ClearSavedToken` alone would keep it for those who are
// not guests.
void NetworkManager::ClearSavedLoginInfo() {
  CoreLocalSaveManager::instance().DeleteKey("savedUserName", false);
  ClearSavedToken();
}
