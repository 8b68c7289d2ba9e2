#pragma once
// The owner of the connection and log-in state towards the game's servers, and the one entry of
// every game-server request (MakeRequest). It picks the real or the fake server manager, holds
// the environment of the server tier, keeps the world clock (registered as the game's clock) and
// the reason of the last disconnect. Every frame it lets the router offer held replies (a reply
// that fails there is logged by code and dropped) and lets the avatar sender flush.
//
// The request entry, in order: refused (logged, parameters joined with ", ") when not connected
// or not logged in, or when the command or a parameter holds a NUL (it would end the frame);
// dropped with a report when the same command went out less than its resend interval ago on the
// engine clock (a never-sent command counts as sent at 0; per code only); signed requests grow by
// one parameter, the signature; then handed to the server manager of the mode. Refusal lines show
// the "uar" password and every parameter of "es", "#cc" and "#pas" (player text) as "***". Most
// state is static: it survives a game reset.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/SingletonManagerBase.h"
#include "engine/Routine.h"
#include "engine/SystemLanguage.h"
#include "net/LoginStatus.h"
#include "net/connection/KVRTServerEnvironment.h"
#include "net/connection/NetworkEnums.h"
#include "util/DateTime.h"

class XtWriter;
class CaptchaMessage;
class Message;

class NetworkManager : public SingletonManagerBase<NetworkManager> {
  KVRT_TYPE(NetworkManager, SingletonManagerBase<NetworkManager>, "NetworkManager")

 public:
  enum class LoginState : int32_t { None = 0, Game = 1, CreateAccount = 2, SwitchServer = 3 };
  enum class HTTPType : int32_t { GET = 0, POST = 1, PUT = 2, DELETE = 3 };
  using Params = std::vector<std::string>;

  NetworkManager();
  NetworkManager(const NetworkManager& other);
  ~NetworkManager() override;

  void Init() override;
  void MUpdate() override;
  void MOnDestroy() override;

  // --- mode and state ---
  static bool IsRealServerMode();
  static bool IsFakeServerMode();
  static bool IsConnected();
  static bool IsLoggedIn();
  static bool IsLoggingIn();
  void SetServerMode(ServerMode mode);
  ServerMode serverMode() const { return _serverMode; }
  static std::string ServerIP();
  static int32_t UserID();
  bool IsDev() const;
  bool IsStage() const;
  bool IsProd() const;
  bool IsIngress() const { return _serverEnvironment && _serverEnvironment->isIngress(); }
  KVRTServerEnvironment* ServerEnvironment() const { return _serverEnvironment; }
  static KVRTServerEnvironment& GetServerEnvironmentFromTier(ServerTier tier);
  void SetConfig(ServerTier tier);
  void SetConfig(KVRTServerEnvironment& environment);
  ServerTier serverTier{};
  bool IsPastCatpcha = false;
  bool isDeveloperMode = false;
  LoginState state() const { return _state; }
  void SetState(LoginState value) { _state = value; }
  ServerDeployState _serverDeployState = ServerDeployState::LIVE;
  std::string _releaseCandidateToken;
  std::string _authToken;
  std::string _refreshToken;
  const std::string& authenticatorURL() const { return _authenticatorURL; }
  const std::string& webAPIURL() const { return _webAPIURL; }
  const std::string& playerSessionDataURL() const { return _playerSessionDataURL; }
  DateTime LastMaintenanceMode;
  // Endpoints on the environment's base URLs; "{0}" and "{1}" are filled in by the caller.
  std::string EndpointAvailableGameServersUrl() const { return _webAPIURL + "available_game_servers"; }
  std::string EndpointHealthCheck() const { return _webAPIURL + "ga_service_monitor"; }
  std::string EndpointPasswordResetUrl() const { return _webAPIURL + "password_reset"; }
  std::string EndpointDeveloperLogin() const { return _webAPIURL + "developer_login"; }
  std::string EndpointSendParentEmail() const { return _webAPIURL + "send_registration_email"; }
  std::string EndpointValidateUsernameForRename() const { return _webAPIURL + "screen_name/{0}/{1}/validate"; }
  std::string EndpointRename() const { return _webAPIURL + "screen_name/{0}/{1}/rename"; }
  std::string EndpointAuthenticate() const { return _authenticatorURL + "authenticate"; }
  std::string EndpointAuthenticatorRefreshAuthToken() const { return _authenticatorURL + "auth_token/{0}"; }
  std::string EndpointPlayerSessionData() const { return _playerSessionDataURL + "player"; }
  static constexpr const char* WebRegion = "US";
  // The device's unique identifier.
  static std::string DeviceFingerprint();

  static std::string GetIPAddress();
  void Connect();
  void Disconnect(DisconnectReason reason);
  // Leaves the game server by hand, keeping the saved log-in token (the reset's log-out).
  static void Logout();
  // When logged in: leaves by hand, forgetting the saved token when asked.
  static void Logout(bool clearToken);
  void SwitchServer(const std::string& host);

  // --- requests and replies ---
  // Each form answers whether the request was handed on: false when refused, dropped as a resend
  // or not taken by the server manager (no connection).
  static bool MakeRequest(std::string_view cmd, Params params, bool isWorld, bool useSubRoom, bool restartKeepAlive,
                          bool useHMAC);
  static bool MakeRequest(std::string_view cmd) { return MakeRequest(cmd, {}, true, false, true, false); }
  // The writer's command and values to the world extension, unsigned; its `Compress` flag is not read.
  static bool MakeRequest(const XtWriter& writer);
  // A gift code as the player entered it ("gc").
  static void RedeemCode(const std::string& code);
  static void AddRedudantCmdOverride(std::string_view cmd, float seconds);
  // The resend interval of a command: its override, else the default.
  static float ResendInterval(std::string_view cmd);
  static void SendString(const Params& parts) { SendString(parts, -2); }
  static void SendString(const Params& parts, int32_t roomId);
  static void SendString(const std::string& text, int32_t roomId);
  static void OnStrMessageReceived(std::shared_ptr<const Params> parts);
  static void OnJsonMsgReceived(const std::string& json);
  // With `encrypt`, the password encrypted under the connection's random key (QXCrypto); errors
  // (no key yet included) reach the caller as std::invalid_argument.
  static std::string EncryptPassword(const std::string& password, bool encrypt);

  // --- log-in road (NetworkManagerLogin.cpp) ---
  // Every outcome ends in one "OnLogin" with a LoginStatus ("status"; "loginObj" on success).
  struct RefreshAuthTokenResponse {
    std::string auth_token;
    std::string uuid;
  };
  // The two-factor window of the account windows: user name, password, the submit action (with
  // the code) and the close action. Unset, a log-in that needs a code ends as interrupted.
  using TwoFactorWindow = std::function<void(const std::string& userName, const std::string& password,
                                             std::function<void(const std::string& code)> submit,
                                             std::function<void()> close)>;
  inline static TwoFactorWindow OpenTwoFactorWindow;
  static void Login(const std::string& userName, const std::string& password, ServerMode mode);
  static void LoginWithToken(const std::string& userName, const std::string& token, ServerMode mode);
  static void LoginToFakeServer() { Login("", "", ServerMode::FakeServer); }
  static void LoginToCreateAccount();
  static void DeveloperLogin(const std::string& userName, const std::string& password);
  // Lower-case hexadecimal SHA-1 of the UTF-8 bytes when `hash`, else the password.
  static std::string HashDeveloperPassword(const std::string& password, bool hash);
  // Fetches a new authentication token with the refresh token; nothing on failure.
  Engine::Routine RefreshAuthToken(std::function<void(std::optional<std::string>)> callback);
  Engine::Routine ValidateUsernameForRename(std::string newUserName, std::string renameToken,
                                            std::function<void(bool)> callback);
  Engine::Routine Rename(std::string oldUserName, std::string newUserName, std::string token,
                         std::function<void(bool)> callback);
  // The password-reset request; its answer is shown as an OK popup.
  static void SendPasswordReset(const std::string& userName, const std::string& parentEmail);
  // The popup text id of a password-reset answer.
  static std::string PasswordResetTextId(int32_t code);
  // The parent e-mail request: {"email", "screen_name", "domain", "df"} with the bearer token.
  static void ResendParentEmail();
  static void UpdateParentEmail(const std::string& email, std::function<void(int32_t, const std::string&)> callback);
  // The world zone log-in with the stored token and session id; in fake mode the fake server's
  // log-in with the name and password.
  static void LoginToWorld(const std::string& userName, const std::string& password);
  // Waits `seconds` on the runtime's clock, then connects.
  Engine::Routine DelayConnect(float seconds);
  // The world log-in reply's "params" object (JSON text).
  void OnLoginParamsReceived(const std::string& paramsJson);
  Engine::Routine DoAuthenticate(std::string userName, std::string password, std::string token, std::string code);
  Engine::Routine DoWebAPIGetServerForCreateAccount();
  // What an authentication answer asks for: the two-factor window, the session data with its
  // tokens, the back-off (then Error_Unknown) or an "OnLogin" with `status`. Logs as it reads.
  struct AuthAnswer {
    enum class Kind { TwoFactor, Tokens, Backoff, Post };
    Kind kind = Kind::Post;
    LoginStatus status = LoginStatus::Error_Unknown;
    std::string authToken, refreshToken;
  };
  static AuthAnswer ReadAuthenticationAnswer(int32_t code, const std::string& text);
  // A session-data answer: failure (logged), maintenance, rename or the game server and language.
  struct SessionAnswer {
    enum class Kind { Failure, Maintenance, Rename, Success };
    Kind kind = Kind::Failure;
    std::string host, renameToken;
    Engine::SystemLanguage language = Engine::SystemLanguage::English;
  };
  static SessionAnswer ReadSessionDataAnswer(int32_t code, const std::string& text);
  // The account-creation server answer: Success with the hosts it names, or the failure status.
  struct CreateAccountAnswer {
    LoginStatus status = LoginStatus::Error_Unknown;
    std::optional<std::string> smartfoxServer;
    std::string blueboxServer;
  };
  static CreateAccountAnswer ReadCreateAccountAnswer(int32_t code, const std::string& text);
  static std::optional<RefreshAuthTokenResponse> ReadRefreshAnswer(int32_t code, const std::string& text);
  // The authentication request's headers and body (tests read them too).
  static std::vector<std::pair<std::string, std::string>> AuthenticationHeaders();
  static std::string AuthenticationBody(const std::string& userName, const std::string& password,
                                        const std::string& token, const std::string& code);

  // --- saved log-in (legacy single-account keys "savedToken" and "savedUserName") ---
  static void SaveLoginInfo(bool useLegacy);
  static void SetAndSaveLoginInfo(const std::string& name, const std::string& token);
  static std::string GetSavedUserName();
  static std::string GetSavedToken();
  static void ClearSavedToken();
  static void ClearSavedLoginInfo();

  // --- world clock ---
  void OnVelmoraTime(int64_t serverSeconds) { CalculateVelmoraTimeOffset(serverSeconds); }
  void CalculateVelmoraTimeOffset(int64_t serverSeconds);
  DateTime GetVelmoraTime(int64_t serverSeconds) const;
  double VelmoraTimeInOffsetSeconds() const { return _velmoraTimeOffsetSeconds; }
  DateTime GetCurrentVelmoraTime() const;
  int32_t GetCurrentVelmoraTimeDay() const;
  bool IsVelmoraTimeToday(DateTime time) const;

  // --- platform notifications ---
  // Phones and tablets report pauses, other platforms focus changes; neither in fake mode.
  void FocusChange(bool paused);
  void External_OnApplicationPause(bool paused);

  // --- reachability (routines on GCR) ---
  static bool internetIsReachable();
  // First and second probe site: the settings "internetProbeSite1" and "internetProbeSite2".
  Engine::Routine CanReachInternet(std::function<void(bool)> callback);
  Engine::Routine CanReachKVRTServers(std::function<void(bool)> callback, bool socketCheck);

  // --- statics that survive a reset ---
  inline static bool AutoLogin = true;
  inline static std::string AutoLoginRoomName;
  inline static std::string AutoLoginBuddyName;
  inline static ::DisconnectReason DisconnectReason = ::DisconnectReason::Lost;
  inline static std::string UserName;
  inline static std::string DeviceAdvertiserId = "-1";
  inline static std::optional<int32_t> ServerChartVersion;
  inline static std::optional<int64_t> LoginBackoffTs;

  // Landed names of the automatic log-in flag and the session id.
  static bool GetAutoLogin() { return AutoLogin; }
  static void SetAutoLogin(bool value) { AutoLogin = value; }
  static int32_t SessionID() { return _sessionID; }
  // A negative id is stored as 0.
  static void SetSessionID(int32_t id) { _sessionID = id < 0 ? 0 : id; }

  // The default resend interval as Connect last read it ("32424").
  static float RedundantTime() { return _redundantTime; }
  static void SetRedundantTimeForTesting(float seconds) { _redundantTime = seconds; }
  // Clears the static state (tests).
  static void ResetStaticsForTesting();

 protected:
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

 private:
  void OnCurrencyUpdateEvent(Message& message);
  void OnCaptchaResponse(CaptchaMessage& message);
  void OnConnectionLost(Message& message);
  void OnApiLogin(Message& message);
  void OnSfsConnected(Message& message);
  void OnSfsLogin(Message& message);
  void OnLoginMessage(Message& message);
  Engine::Routine DoWebAPIDeveloperLogin(std::string userName, std::string password);
  Engine::Routine DoSendParentEmail(std::string email, std::function<void(int32_t, const std::string&)> callback);
  Engine::Routine GetPlayerSessionData();
  Engine::Routine DoPasswordReset(std::string userName, std::string parentEmail);
  static void StartGameLogin(const std::string& userName, const std::string& password, const std::string& token,
                             ServerMode mode);
  static void AddLoginListeners(NetworkManager* manager);
  static void RemoveLoginListeners(NetworkManager* manager);
  Engine::Routine ConnectionLostRoutine();
  void AddListeners();
  void RemoveListeners();

  KVRTServerEnvironment* _serverEnvironment = nullptr;
  std::string _authenticatorURL;
  std::string _webAPIURL;
  std::string _playerSessionDataURL;
  ServerMode _serverMode = ServerMode::RealServer;
  LoginState _state = LoginState::None;
  double _velmoraTimeOffsetSeconds = 0;
  DateTime _epoch;
  DateTime _timeWhenPaused;
  bool listening_ = false;

  inline static float _redundantTime = 0;
  inline static int32_t _sessionID = 0;
};
