// The web log-in road against loopback authenticator, session-data and web API servers: the
// request forms, every outcome as one "OnLogin", the back-off, two-factor codes, the account
// creation road, the offline log-in and the world log-in reply.
#include <gtest/gtest.h>

#include <functional>

#include <chrono>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/CoreGlobalSettingsManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/Message.h"
#include "data/charts/GlobalChartData.h"
#include "data/defs/GlobalDef.h"
#include "engine/GameObject.h"
#include "net/LoginStatus.h"
#include "net/connection/AccountListManager.h"
#include "net/connection/NetworkManager.h"
#include "net/replies/RenameRequiredMessage.h"
#include "net/services/WebUtils.h"
#include "net/connection/LoginObj.h"
#include "support/FaultHttpServer.h"
#include "support/ScriptedGameServer.h"
#include "support/FrameWaits.h"
#include "support/client/NetHarness.h"
#include "util/core/CoreDateUtils.h"

namespace {

using namespace std::string_literals;
using Reply = FaultHttpServer::Reply;
using Strings = std::vector<std::string>;

// "OnLogin" statuses and "Network.OnApiLogin" statuses as they are posted.
class LoginBusLog {
 public:
  // The callbacks capture this, so the log has to stay at one address while it is registered. Both
  // are members with initialisers, which run before the constructor body, so they are complete
  // when the bus gets them.
  LoginBusLog() {
    CoreMessageManager::AddListener("OnLogin", onLogin_);
    CoreMessageManager::AddListener("Network.OnApiLogin", onApi_);
  }
  // Hands the bus the same two callback objects that were registered, while the members are still
  // alive. Left on the bus, they would push into destroyed vectors at the next post.
  ~LoginBusLog() {
    CoreMessageManager::RemoveListener("OnLogin", onLogin_);
    CoreMessageManager::RemoveListener("Network.OnApiLogin", onApi_);
  }
  // Statuses are kept as plain numbers in the order they are posted, so a test can compare a whole
  // list. The two lists are separate, so the order between a log-in and an API log-in is not
  // recorded. A 1 in logins is LoginStatus::Success.
  std::vector<int32_t> logins, apiLogins;

 private:
  MessageCallback<Message> onLogin_{
      [this](Message& m) { logins.push_back(static_cast<int32_t>(m.GetParam<LoginStatus>("status"))); }};
  MessageCallback<Message> onApi_{
      [this](Message& m) { apiLogins.push_back(static_cast<int32_t>(m.GetParam<LoginStatus>("status"))); }};
};

// Members are built in the order of declaration and destroyed in reverse: the bus log comes off
// the bus first, then the environment and the harness go, and the HTTP server goes last, so the
// harness has a server to talk to until it is gone itself.
class NetworkManagerLoginTest : public ::testing::Test {
 protected:
  // The loopback addresses and the game host are filled in before SetConfig hands the environment
  // to the manager. The account list is static state, cleared here and in the destructor so that
  // one test's remembered account does not reach another. The host starts as fixed.host, which
  // lets a test see whether the session data replaced it.
  NetworkManagerLoginTest() {
    AccountListManager::ResetForTesting();
    environment_.authenticatorURL = server_.Url("/auth/");
    environment_.playerSessionDataURL = server_.Url("/psd/");
    environment_.webAPIURL = server_.Url("/api/");
    environment_.sfsURL = "fixed.host";
    net_.network().SetConfig(environment_);
    CoreGlobalSettingsManager::SetLanguage(Engine::SystemLanguage::English);
  }
  ~NetworkManagerLoginTest() override { AccountListManager::ResetForTesting(); }

  // The value of advance goes to the frame loop as advancePerFrame. The default 0 serves the waits
  // for a loopback answer; a test that must get past a wait on the simulated clock gives a step,
  // as the back-off test does with 0.05.
  bool Until(const std::function<bool()>& done, double advance = 0) {
    return RunFramesUntil(net_.t(), done, FrameWait{.advancePerFrame = advance});
  }
  void Frames(int n) { net_.t().Frames(n); }
  // ordered_json keeps the members in the order of the text, where plain nlohmann::json would sort
  // them by key. Keys relies on that when a test compares the order of the members. A body that is
  // not JSON makes parse throw, which fails the test.
  static nlohmann::ordered_json Body(const FaultHttpServer::Request& r) { return nlohmann::ordered_json::parse(r.body); }
  static Strings Keys(const nlohmann::ordered_json& j) {
    Strings keys;
    for (const auto& [k, v] : j.items()) keys.push_back(k);
    return keys;
  }

  FaultHttpServer server_;
  TestSupport::NetHarness net_{false};
  KVRTServerEnvironment environment_;
  LoginBusLog bus_;
};

// Starts the DoAuthenticate routine directly instead of going through Login or LoginWithToken. The
// scripted 401 ends each case after one request and one "OnLogin".
TEST_F(NetworkManagerLoginTest, AuthenticationBodyMembers) {
  struct Case {
    const char* name;
    std::string user, password, token, code;
    Strings keys;
  };
  // A code that is blank after trimming adds no otp member. A password that is not empty takes the
  // place of the token: the last case gives both, and its body has userName and password but no
  // refresh_token.
  const Case cases[] = {
      {"token", "ann", "", " tok ", "", {"domain", "ip", "df", "refresh_token"}},
      {"token and code", "ann", "", "tok", "123456", {"domain", "ip", "df", "refresh_token", "otp"}},
      {"blank code", "ann", "", "tok", "  ", {"domain", "ip", "df", "refresh_token"}},
      {"password wins over token", " ann ", "pw", "tok", "", {"domain", "ip", "df", "userName", "password"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_.Script(Reply::Status(401, R"({"error_code":101})"));
    // Requests and statuses grow in step, one of each per case, so the request count also tells
    // how many statuses came before. In the third case it is 2, and the wait ends at the third
    // status.
    const size_t before = server_.RequestCount();
    WebUtils::Start(net_.network().DoAuthenticate(c.user, c.password, c.token, c.code));
    ASSERT_TRUE(Until([&] { return bus_.logins.size() == before + 1; }));
    const auto request = server_.Requests().back();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/auth/authenticate");
    const auto body = Body(request);
    EXPECT_EQ(Keys(body), c.keys);
    EXPECT_EQ(body["domain"], "mobile");
    if (body.contains("refresh_token")) {
      EXPECT_EQ(body["refresh_token"], "tok") << "trimmed";
    }
    if (body.contains("userName")) {
      EXPECT_EQ(body["userName"], "ann") << "trimmed";
    }
  }
  EXPECT_EQ(NetworkManager::UserName, "ann");
}

TEST_F(NetworkManagerLoginTest, BodiesAreAsciiAndHeadersInOrder) {
  const std::string body = NetworkManager::AuthenticationBody("Zo\xC3\xAB", "p\xE2\x82\xAC", "", "");
  EXPECT_NE(body.find(R"("userName":"Zo\u00eb")"), std::string::npos) << body;
  EXPECT_NE(body.find(R"("password":"p\u20ac")"), std::string::npos) << body;
  EXPECT_EQ(body.find('?'), std::string::npos);
  EXPECT_EQ(NetworkManager::AuthenticationHeaders(),
            (std::vector<std::pair<std::string, std::string>>{
                {"Content-Type", "application/json"}, {"KV-Platform", "android"}, {"OV_TS", ""}}))
      << "no KV-Username without its setting; OV_TS last and empty without its setting";
}

// The global chart with the log-in's settings: the user-name header on, a time-stamp header and a
// back-off of 30 s.
void AddLoginGlobals() {
  // The settings are told apart by defID, and each carries its value in the member of its kind:
  // 93029 a bool, 87060 a string and 85743 an int in seconds.
  auto* globals = Engine::GameObject::Create("globals")->AddComponent<GlobalChartData>();
  globals->SetInstance();
  auto header = std::make_shared<GlobalDef>();
  header->defID = "93029";
  header->boolValue = true;
  globals->CacheDef(header);
  auto stamp = std::make_shared<GlobalDef>();
  stamp->defID = "87060";
  stamp->stringValue = "ts-1";
  globals->CacheDef(stamp);
  auto backoff = std::make_shared<GlobalDef>();
  backoff->defID = "85743";
  backoff->intValue = 30;
  globals->CacheDef(backoff);
}

TEST_F(NetworkManagerLoginTest, GlobalSettingsAddTheUserNameHeaderTheTimeStampAndTheBackOffLength) {
  AddLoginGlobals();
  // The header value is percent-encoded byte by byte: C3 AB becomes %C3%AB, the space %20 and the
  // ampersand %26. KV-Username goes in front of OV_TS, which stays last.
  NetworkManager::UserName = "Zo\xC3\xAB b&c";
  EXPECT_EQ(NetworkManager::AuthenticationHeaders(),
            (std::vector<std::pair<std::string, std::string>>{{"Content-Type", "application/json"},
                                                              {"KV-Platform", "android"},
                                                              {"KV-Username", "Zo%C3%AB%20b%26c"},
                                                              {"OV_TS", "ts-1"}}));

  server_.Script(Reply::Status(503, "{}"));
  // The back-off is set somewhere between this clock reading and the one after the log-in, so it
  // has to lie between the two plus 30'000 milliseconds. Readings of 1000 and 1200 would allow
  // 31000 to 31200, however long the request took.
  const int64_t before = CoreDateUtils::ToUnixTimestamp(CoreDateUtils::Now());
  NetworkManager::LoginWithToken("ann", "tok", ServerMode::RealServer);
  ASSERT_TRUE(Until([&] { return bus_.logins.size() == 1; }));
  const auto request = server_.Requests().back();
  // LoginWithToken has replaced the user name set above, so the header carries the name of this
  // log-in and not the older one.
  EXPECT_EQ(request.Header("KV-Username"), "ann");
  EXPECT_EQ(request.Header("OV_TS"), "ts-1");
  ASSERT_TRUE(NetworkManager::LoginBackoffTs.has_value());
  const int64_t after = CoreDateUtils::ToUnixTimestamp(CoreDateUtils::Now());
  EXPECT_GE(*NetworkManager::LoginBackoffTs, before + 30'000);
  EXPECT_LE(*NetworkManager::LoginBackoffTs, after + 30'000);
  // The time stamp is static and still lies about 30 s ahead. It is cleared so that a later log-in
  // in this process does not run into it.
  NetworkManager::LoginBackoffTs.reset();
}

TEST_F(NetworkManagerLoginTest, AuthenticationOutcomes) {
  struct Case {
    const char* name;
    Reply reply;
    int32_t status;
  };
  // Some error codes have a status of their own, while 104, 107 and a missing code fall back to
  // -1000. So do a 422 with another error, a dropped connection and a 200 whose auth_token is a
  // number with no refresh_token beside it. A 200 that does not parse is told apart as -31.
  const Case cases[] = {
      {"banned", Reply::Status(401, R"({"error_code":102})"), -17},
      {"suspended", Reply::Status(401, R"({"error_code":103})"), -15},
      {"disabled", Reply::Status(401, R"({"error_code":106})"), -26},
      {"connection", Reply::Status(401, R"({"error_code":-1})"), -14},
      {"token expired", Reply::Status(401, R"({"error_code":100})"), -500},
      {"104", Reply::Status(401, R"({"error_code":104})"), -1000},
      {"107", Reply::Status(401, R"({"error_code":107})"), -1000},
      {"no code", Reply::Status(401, R"({})"), -1000},
      {"422 other", Reply::Status(422, R"({"error":"weak"})"), -1000},
      {"not JSON", Reply::Status(200, "<html>"), -31},
      {"no answer", Reply{.fault = FaultHttpServer::Fault::Drop}, -1000},
      {"200 without tokens", Reply::Status(200, R"({"auth_token":1})"), -1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bus_.logins.clear();
    server_.Script(c.reply);
    NetworkManager::Login("ann", "secret-pw", ServerMode::RealServer);
    ASSERT_TRUE(Until([&] { return !bus_.logins.empty(); }));
    // The wait ends at the first status. Three more frames give a second one the chance to show
    // up, which the comparison of the whole list would then catch.
    Frames(3);
    EXPECT_EQ(bus_.logins, std::vector<int32_t>{c.status}) << "exactly one";
    // A failure has to bring the state back to None, since the next row starts its log-in on the
    // same manager.
    EXPECT_EQ(net_.network().state(), NetworkManager::LoginState::None);
  }
  EXPECT_FALSE(net_.t().log().Contains("secret-pw"));
}

// Four log-ins share the static time stamp, so their order matters: the first sets it, the second
// is held back by it, the third finds it expired and clears it, and the fourth gets a 503 that
// leaves it unset. The request counts tell which of them reached the server.
TEST_F(NetworkManagerLoginTest, OverloadBacksOffLaterLogIns) {
  server_.Script(Reply::Status(503, "{}"));
  NetworkManager::LoginWithToken("ann", "tok", ServerMode::RealServer);
  ASSERT_TRUE(Until([&] { return bus_.logins.size() == 1; }));
  EXPECT_EQ(bus_.logins[0], -1000);
  ASSERT_TRUE(NetworkManager::LoginBackoffTs.has_value()) << "without its setting the back-off is 0 s long";
  // The clock is read after the back-off was set, so a length of 0 s must give a stamp at or
  // before this value. Stamps are in milliseconds, hence 60'000 for the minute below.
  const int64_t now = CoreDateUtils::ToUnixTimestamp(CoreDateUtils::Now());
  EXPECT_LE(*NetworkManager::LoginBackoffTs, now);

  NetworkManager::LoginBackoffTs = now + 60'000;
  const double start = net_.t().clock().Now();
  NetworkManager::LoginWithToken("ann", "tok", ServerMode::RealServer);
  // With a clock step of 0.05 per frame the one-second wait is over after about 20 frames.
  ASSERT_TRUE(Until([&] { return bus_.logins.size() == 2; }, 0.05));
  EXPECT_EQ(bus_.logins[1], -1000);
  EXPECT_GE(net_.t().clock().Now() - start, 1.0) << "waits one second first";
  EXPECT_EQ(server_.RequestCount(), 1u) << "no request inside the back-off";

  // One millisecond in the past is enough to count as over: the request goes out again, and its
  // 401 gives -10.
  NetworkManager::LoginBackoffTs = now - 1;
  server_.Script(Reply::Status(401, R"({"error_code":101})"));
  NetworkManager::LoginWithToken("ann", "tok", ServerMode::RealServer);
  ASSERT_TRUE(Until([&] { return bus_.logins.size() == 3; }));
  EXPECT_EQ(bus_.logins[2], -10);
  EXPECT_FALSE(NetworkManager::LoginBackoffTs.has_value());
  EXPECT_EQ(server_.RequestCount(), 2u);

  // The code is the same 503 but the object has a member, so the reply is handled as an unexpected
  // one: code and body go to the log, and later log-ins are not held back.
  server_.Script(Reply::Status(503, R"({"busy":true})"));
  NetworkManager::LoginWithToken("ann", "tok", ServerMode::RealServer);
  ASSERT_TRUE(Until([&] { return bus_.logins.size() == 4; }));
  EXPECT_FALSE(NetworkManager::LoginBackoffTs.has_value()) << "only an empty object backs off";
  EXPECT_TRUE(net_.t().log().Contains("NetworkManager.DoAuthenticate--- unexpected responseCode=503 body={\"busy\":true}"));
}

TEST_F(NetworkManagerLoginTest, TwoFactorWindow) {
  std::function<void(const std::string&)> submit;
  std::function<void()> close;
  int opened = 0;
  // The hook stands in for the window and keeps its two callbacks, so the test decides when the
  // player closes it or submits a code. The first log-in takes the close road and the second the
  // submit road.
  NetworkManager::OpenTwoFactorWindow = [&](const std::string& user, const std::string& password,
                                            std::function<void(const std::string&)> s, std::function<void()> c) {
    ++opened;
    EXPECT_EQ(user, "ann");
    EXPECT_EQ(password, "pw");
    submit = std::move(s);
    close = std::move(c);
  };
  server_.Script(Reply::Status(422, R"({"error":"Pending_OTP_Confirmation"})"));
  NetworkManager::Login("ann", "pw", ServerMode::RealServer);
  ASSERT_TRUE(Until([&] { return opened == 1; }));
  EXPECT_TRUE(bus_.logins.empty());
  EXPECT_EQ(net_.network().state(), NetworkManager::LoginState::Game) << "waits for the window";
  // Closing posts its status within the call, so the list is checked without running a frame.
  close();
  EXPECT_EQ(bus_.logins, std::vector<int32_t>{-27});

  // INVALID_OTP opens the window just as the pending answer did. The two replies are queued in the
  // order they are needed: the 422 for the first request and the 401 for the one that submit
  // sends.
  server_.Script(Reply::Status(422, R"({"error":"INVALID_OTP"})"));
  server_.Script(Reply::Status(401, R"({"error_code":101})"));
  NetworkManager::Login("ann", "pw", ServerMode::RealServer);
  ASSERT_TRUE(Until([&] { return opened == 2; }));
  submit(" 654321 ");
  ASSERT_TRUE(Until([&] { return bus_.logins.size() == 2; }));
  const auto body = Body(server_.Requests().back());
  // The second request repeats the name and the password and adds the code at the end, with the
  // blanks around it removed.
  EXPECT_EQ(Keys(body), (Strings{"domain", "ip", "df", "userName", "password", "otp"}));
  EXPECT_EQ(body["otp"], "654321");
  EXPECT_EQ(bus_.logins[1], -10);
}

// Each row takes two requests, one for the tokens and one for the session data, and the second
// answer decides between a failure, a rename and a connection to the game server. The success row
// has to stay last, because the checks after the loop read the host it leaves behind.
TEST_F(NetworkManagerLoginTest, SessionDataDecidesTheGameServer) {
  const std::string tokens = R"({"auth_token":"AUTH-1","refresh_token":"REFRESH-1"})";
  struct Case {
    const char* name;
    Reply psd;
    std::vector<int32_t> logins, apiLogins;
    int32_t connects;
    std::string renameToken;
  };
  // A missing game server and a rename show up as "OnLogin" alone. An unusable answer, here a 500
  // or a body that does not parse, gives -1000 on both messages. Success gives 1 on
  // "Network.OnApiLogin" and no "OnLogin" yet, since the world log-in is still to come.
  const Case cases[] = {
      {"none available", Reply::Ok(R"({"game_server":"NONE_AVAIL"})"), {-16}, {}, 0, ""},
      {"empty", Reply::Ok(R"({"game_server":""})"), {-16}, {}, 0, ""},
      {"rename", Reply::Ok(R"({"game_server":"g1","rename_required":true,"rename_required_key":"RK"})"), {-501}, {},
       0, "RK"},
      {"server error", Reply::Status(500, "oops"), {-1000}, {-1000}, 0, ""},
      {"not JSON", Reply::Ok("<html>"), {-1000}, {-1000}, 0, ""},
      {"success", Reply::Ok(R"({"game_server":"g1.example","rename_required":false})"), {}, {1}, 1, ""},
  };
  std::string renamed;
  MessageCallback<RenameRequiredMessage> onRename([&](RenameRequiredMessage& m) { renamed = m.Token; });
  CoreMessageManager::AddListener<RenameRequiredMessage>(onRename);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bus_.logins.clear();
    bus_.apiLogins.clear();
    renamed.clear();
    net_.real().connects = 0;
    // An old date makes an update visible: the manager must move it forward in the rows that end
    // in -16 and leave it at the year 2000 in the others.
    net_.network().LastMaintenanceMode = DateTime(2000, 1, 1);
    server_.Script(Reply::Ok(tokens));
    server_.Script(c.psd);
    const size_t before = server_.RequestCount();
    NetworkManager::LoginWithToken("ann", "REFRESH-0", ServerMode::RealServer);
    ASSERT_TRUE(Until([&] { return !bus_.logins.empty() || !bus_.apiLogins.empty(); }));
    Frames(3);
    EXPECT_EQ(bus_.logins, c.logins);
    EXPECT_EQ(bus_.apiLogins, c.apiLogins);
    EXPECT_EQ(net_.real().connects, c.connects);
    EXPECT_EQ(renamed, c.renameToken);
    EXPECT_EQ(net_.network().LastMaintenanceMode > DateTime(2000, 1, 1), c.logins == std::vector<int32_t>{-16});
    // The count taken before the log-in is the index of this row's token request, so one further
    // is its session-data request, which must carry the auth token just received.
    const auto psd = server_.Requests()[before + 1];
    EXPECT_EQ(psd.method, "GET");
    EXPECT_EQ(psd.path, "/psd/player?client_version=&domain=mobile");
    EXPECT_EQ(psd.Header("Authorization"), "Bearer AUTH-1");
  }
  EXPECT_EQ(net_.network().ServerEnvironment()->sfsURL, "g1.example");
  EXPECT_EQ(net_.network().ServerEnvironment()->blueboxURL, "g1.example");
  EXPECT_EQ(AccountListManager::GetFirstAccount()->Token, "REFRESH-1") << "the account is remembered";
  for (const char* secret : {"AUTH-1", "REFRESH-1", "REFRESH-0", "Bearer"}) {
    SCOPED_TRACE(secret);
    EXPECT_FALSE(net_.t().log().Contains(secret));
  }
  // The callback and the string it writes to are locals, so it has to leave the bus before the
  // test returns.
  CoreMessageManager::RemoveListener<RenameRequiredMessage>(onRename);
}

// With isUrlHardcoded set, the game_server of the reply does not replace the configured host. The
// reply names no language, and the log-in still turns French into English.
TEST_F(NetworkManagerLoginTest, AFixedHostStaysAndTheLanguageFollowsTheAccount) {
  environment_.isUrlHardcoded = true;
  net_.network().SetConfig(environment_);
  CoreGlobalSettingsManager::SetLanguage(Engine::SystemLanguage::French);
  server_.Script(Reply::Ok(R"({"auth_token":"a","refresh_token":"r"})"));
  server_.Script(Reply::Ok(R"({"game_server":"g1.example"})"));
  NetworkManager::LoginWithToken("ann", "r0", ServerMode::RealServer);
  ASSERT_TRUE(Until([&] { return !bus_.apiLogins.empty(); }));
  EXPECT_EQ(bus_.apiLogins, std::vector<int32_t>{1});
  EXPECT_EQ(net_.network().ServerEnvironment()->sfsURL, "fixed.host");
  EXPECT_EQ(CoreGlobalSettingsManager::language(), Engine::SystemLanguage::English);
}

// The log-in ends at NONE_AVAIL with one status and the account creation at the 412 with two,
// hence the waits for 1 and then 3. Request 0 fetches the tokens, so the two addresses to check
// are 1 and 2, and both must end in the rc_token.
TEST_F(NetworkManagerLoginTest, AReleaseCandidateAsksWithItsToken) {
  net_.network()._serverDeployState = ServerDeployState::RC;
  net_.network()._releaseCandidateToken = "RC7";
  server_.Script(Reply::Ok(R"({"auth_token":"a","refresh_token":"r"})"));
  server_.Script(Reply::Ok(R"({"game_server":"NONE_AVAIL"})"));
  server_.Script(Reply::Status(412, ""));
  NetworkManager::LoginWithToken("ann", "r0", ServerMode::RealServer);
  ASSERT_TRUE(Until([&] { return bus_.logins.size() == 1; }));
  NetworkManager::LoginToCreateAccount();
  ASSERT_TRUE(Until([&] { return bus_.logins.size() == 3; }));
  const auto requests = server_.Requests();
  EXPECT_EQ(requests[1].path, "/psd/player?client_version=&domain=mobile&rc_token=RC7");
  EXPECT_TRUE(requests[2].path.ends_with("&client_version=&domain=mobile&rc_token=RC7")) << requests[2].path;
}

// The failures listed here post their status twice, so the wait asks for two and the extra frames
// would show a third. After the table a good answer leads to a connection instead.
TEST_F(NetworkManagerLoginTest, AccountCreationRoad) {
  struct Case {
    const char* name;
    Reply reply;
    std::vector<int32_t> logins;
  };
  const Case cases[] = {
      {"maintenance", Reply::Status(412, ""), {-16, -16}},
      {"other", Reply::Status(500, ""), {-1000, -1000}},
      {"no answer", Reply{.fault = FaultHttpServer::Fault::Drop}, {-14, -14}},
      {"none available", Reply::Ok(R"({"game_server":{"err":"none"}})"), {-16, -16}},
      {"not JSON", Reply::Ok("nope"), {-1000, -1000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bus_.logins.clear();
    server_.Script(c.reply);
    NetworkManager::LoginToCreateAccount();
    ASSERT_TRUE(Until([&] { return bus_.logins.size() >= 2; }));
    Frames(3);
    EXPECT_EQ(bus_.logins, c.logins);
  }
  // What follows ?ip= depends on the machine, so the path is compared up to there and the rest is
  // searched for separately.
  const auto first = server_.Requests()[0];
  EXPECT_EQ(first.path.substr(0, first.path.find("?ip=")), "/api/available_game_servers/US");
  EXPECT_NE(first.path.find("&client_version=&domain=mobile"), std::string::npos);

  bus_.logins.clear();
  net_.real().connects = 0;
  // Here game_server is an object with one host for each of the two settings, whereas the session
  // data gives a single string that fills both.
  server_.Script(Reply::Ok(R"({"game_server":{"smartfoxServer":"acc.example","blueboxServer":"bb.example"}})"));
  NetworkManager::LoginToCreateAccount();
  ASSERT_TRUE(Until([&] { return net_.real().connects == 1; }));
  EXPECT_TRUE(bus_.logins.empty());
  EXPECT_EQ(net_.network().ServerEnvironment()->sfsURL, "acc.example");
  EXPECT_EQ(net_.network().ServerEnvironment()->blueboxURL, "bb.example");
  EXPECT_EQ(net_.network().state(), NetworkManager::LoginState::CreateAccount);
  // The result of the zone log-in is posted by hand. The state stays CreateAccount up to this
  // message, which has to end the road by setting it back to None.
  CoreMessageManager::SendMessageOld("Network.OnSfsLogin", {"success", true, "error", ""});
  EXPECT_EQ(net_.network().state(), NetworkManager::LoginState::None);
  EXPECT_TRUE(net_.server().IsLoggedIn());
}

TEST_F(NetworkManagerLoginTest, WorldLogInReplyWithoutTheWorldClockIsAVersionMismatch) {
  // A reply that parses but lacks the clock and one that does not parse at all both end as -24.
  // OnLoginParamsReceived posts it within the call, so no frames are run.
  net_.network().OnLoginParamsReceived(R"({"userId":5,"userName":"ann"})");
  EXPECT_EQ(bus_.logins, std::vector<int32_t>{-24});
  net_.network().OnLoginParamsReceived("not json");
  EXPECT_EQ(bus_.logins, (std::vector<int32_t>{-24, -24}));
}

TEST_F(NetworkManagerLoginTest, TokenRefreshAndDeveloperLogIn) {
  // A bare slash would split the path and a bare space would break the request line, so the token
  // has to go out as R%2F1%202.
  net_.network()._refreshToken = "R/1 2";
  server_.Script(Reply::Ok(R"({"auth_token":"NEW","uuid":"u"})"));
  // The second refresh is refused: its callback gets nullopt, and the auth token from the first
  // one stays in place.
  server_.Script(Reply::Status(401, "{}"));
  std::vector<std::optional<std::string>> got;
  for (size_t i = 1; i <= 2; ++i) {
    WebUtils::Start(net_.network().RefreshAuthToken([&](std::optional<std::string> t) { got.push_back(t); }));
    ASSERT_TRUE(Until([&] { return got.size() == i; }));
  }
  EXPECT_EQ(got, (std::vector<std::optional<std::string>>{"NEW", std::nullopt}));
  EXPECT_EQ(net_.network()._authToken, "NEW");
  EXPECT_EQ(server_.Requests()[0].path, "/auth/auth_token/R%2F1%202");
  EXPECT_FALSE(net_.t().log().Contains("R%2F1")) << "the logged address keeps its placeholder";

  std::vector<bool> developer;
  MessageCallback<Message> onDeveloper([&](Message& m) { developer.push_back(m.GetParam<bool>("success")); });
  CoreMessageManager::AddListener("Network.OnDeveloperLogin", onDeveloper);
  server_.Script(Reply::Ok("RC-TOKEN"));
  NetworkManager::DeveloperLogin("dev", "velmora-dev-42");
  ASSERT_TRUE(Until([&] { return developer.size() == 1; }));
  EXPECT_EQ(developer, std::vector<bool>{true});
  EXPECT_EQ(net_.network()._releaseCandidateToken, "RC-TOKEN");
  // The form carries the SHA-1 digest of the typed password instead of the password itself.
  // DeveloperPasswordHash checks the same pair of values.
  EXPECT_EQ(server_.Requests()[2].body, "username=dev&password=ad5c0cd37bb3b42f3fdbc09c340b03c539e559a7");
  CoreMessageManager::RemoveListener("Network.OnDeveloperLogin", onDeveloper);
}

// Left as it is, the slash in the first name would add a path segment and the question mark in the
// second would start a query string. The second call waits for the first answer, so the 200 and
// the 409 reach the requests they are meant for and give true, then false.
TEST_F(NetworkManagerLoginTest, RenamesEscapeTheirPathPieces) {
  server_.Script(Reply::Ok("{}"));
  server_.Script(Reply::Status(409, "taken"));
  std::vector<bool> got;
  WebUtils::Start(net_.network().ValidateUsernameForRename("new name/1", "tk", [&](bool ok) { got.push_back(ok); }));
  ASSERT_TRUE(Until([&] { return got.size() == 1; }));
  WebUtils::Start(net_.network().Rename("old", "new?x", "tk2", [&](bool ok) { got.push_back(ok); }));
  ASSERT_TRUE(Until([&] { return got.size() == 2; }));
  EXPECT_EQ(got, (std::vector<bool>{true, false}));
  const auto requests = server_.Requests();
  EXPECT_EQ(requests[0].path, "/api/screen_name/new%20name%2F1/tk/validate");
  EXPECT_EQ(requests[0].body, "token=tk");
  EXPECT_EQ(requests[1].path, "/api/screen_name/old/new%3Fx/rename");
  EXPECT_EQ(requests[1].body, "token=tk2");
}

TEST_F(NetworkManagerLoginTest, PasswordReset) {
  server_.Script(Reply::Status(404, ""));
  // The call takes no callback, so the wait watches the request count instead. The form body is
  // percent-encoded, with %20 for the blank and %40 for the at sign.
  NetworkManager::SendPasswordReset("ann b", "p@example.test");
  ASSERT_TRUE(Until([&] { return server_.RequestCount() == 1; }));
  EXPECT_EQ(server_.Requests()[0].path, "/api/password_reset");
  EXPECT_EQ(server_.Requests()[0].body, "screen_name=ann%20b&email=p%40example.test");
  // The codes 500 and -1 share one text, while each of the other codes in the list has its own.
  const std::pair<int32_t, const char*> texts[] = {{200, "21556"}, {403, "33121"}, {404, "28095"}, {422, "51446"},
                                                   {423, "51447"}, {500, "21557"}, {-1, "21557"}};
  for (const auto& [code, id] : texts) {
    SCOPED_TRACE(code);
    EXPECT_EQ(NetworkManager::PasswordResetTextId(code), id);
  }
}

// The flag chooses between the SHA-1 digest, written as 40 lower-case hex digits, and the text as
// given.
TEST_F(NetworkManagerLoginTest, DeveloperPasswordHash) {
  // sha1sum of the same text.
  EXPECT_EQ(NetworkManager::HashDeveloperPassword("velmora-dev-42", true), "ad5c0cd37bb3b42f3fdbc09c340b03c539e559a7");
  EXPECT_EQ(NetworkManager::HashDeveloperPassword("", true), "da65b2d789c8e4755ffccaefdd482ef14ac16e40");
  EXPECT_EQ(NetworkManager::HashDeveloperPassword("plain", false), "plain");
}

// Runs the live server object against a scripted game server, so one value can be followed the
// whole way: AUTH-9 comes from the authenticator's reply and has to turn up as the password of the
// zone log-in.
TEST(NetworkManagerWorldLoginTest, WebLogInReachesTheWorldZone) {
  ScriptedGameServer game;
  FaultHttpServer web;
  TestSupport::NetHarness net{false, 1.0 / 60.0, TestSupport::NetHarness::Server::Live};
  LoginBusLog bus;
  KVRTServerEnvironment environment;
  environment.authenticatorURL = web.Url("/auth/");
  environment.playerSessionDataURL = web.Url("/psd/");
  environment.sfsURL = "unused.host";
  environment.sfsPort = game.port();
  net.network().SetConfig(environment);
  web.Script(Reply::Ok(R"({"auth_token":"AUTH-9","refresh_token":"REFRESH-9"})"));
  web.Script(Reply::Ok(R"({"game_server":"127.0.0.1","language":"en"})"));
  // A NUL byte ends a message. The s suffix keeps the one written in the literal; taken as a plain
  // C string, the text would stop in front of it and the message would have no end.
  game.Answer("<msg t='sys'><body action='rndK'", "<msg t='sys'><body action='rndK' r='-1'><k>key9</k></body></msg>\0"s);
  const std::string answer = R"({"t":"xt","b":{"o":)" + FakeServerManager::LoginAnswer("ann", 7, 400'000'000, -1) + "}}";
  game.Answer("<msg t='sys'><body action='login' r='0'><login z='qxlLogin'>", answer + '\0');
  nlohmann::json loginParams;
  // Parameters are taken over for Success alone, so loginParams stays null and the name check
  // fails if the log-in ends in another status.
  MessageCallback<Message> onLogin([&](Message& m) {
    if (m.GetParam<LoginStatus>("status") == LoginStatus::Success) loginParams = m.GetParam<LoginObj>("loginObj").Params;
  });
  CoreMessageManager::AddListener("OnLogin", onLogin);
  NetworkManager::LoginWithToken("ann", "REFRESH-0", ServerMode::RealServer);
  // The live server is updated by hand in each frame, before the condition is looked at.
  ASSERT_TRUE(RunFramesUntil(net.t(), [&] {
    net.server().MUpdate();
    return !bus.logins.empty();
  })) << net.t().log().Dump();
  CoreMessageManager::RemoveListener("OnLogin", onLogin);
  EXPECT_EQ(bus.logins, std::vector<int32_t>{1}) << net.t().log().Dump();
  EXPECT_EQ(bus.apiLogins, std::vector<int32_t>{1});
  EXPECT_EQ(loginParams["userName"], "ann");
  EXPECT_TRUE(NetworkManager::IsLoggedIn());
  const auto frames = game.Frames();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_NE(frames[1].find("<pword><![CDATA[AUTH-9]]></pword>"), std::string::npos) << frames[1];
  // The nick field holds the name followed by a percent sign and further values, so the search
  // stops at the percent sign.
  EXPECT_NE(frames[1].find("<nick><![CDATA[ann%"), std::string::npos) << frames[1];
}

TEST(NetworkManagerWorldLoginTest, LoginToWorldSendsTheAuthTokenAfterTheKey) {
  ScriptedGameServer game;
  TestSupport::NetHarness net{false, 1.0 / 60.0, TestSupport::NetHarness::Server::Live};
  LoginBusLog bus;
  KVRTServerEnvironment environment;
  environment.sfsURL = "127.0.0.1";
  environment.sfsPort = game.port();
  net.network().SetConfig(environment);
  // No web log-in runs in this test, so the token it would have stored is set by hand.
  net.network()._authToken = "AUTH-1";
  NetworkManager::SetSessionID(42);
  const auto run = [&](const std::function<bool()>& done) {
    return RunFramesUntil(net.t(), [&] {
      net.server().MUpdate();
      return done();
    });
  };
  NetworkManager::LoginToWorld("kid", "typed-password");  // no key yet: nothing goes
  game.Answer("<msg t='sys'><body action='rndK'", "<msg t='sys'><body action='rndK' r='-1'><k>key3</k></body></msg>\0"s);
  net.server().Connect();
  ASSERT_TRUE(run([&] { return net.server().HashKey().has_value(); })) << net.t().log().Dump();
  const std::string answer = R"({"t":"xt","b":{"o":)" + FakeServerManager::LoginAnswer("kid", 7, 400'000'000, -1) + "}}";
  game.Answer("<msg t='sys'><body action='login' r='0'><login z='qxlLogin'>", answer + '\0');
  NetworkManager::LoginToWorld("kid", "typed-password");
  ASSERT_TRUE(run([&] { return net.server().IsLoggedIn(); })) << net.t().log().Dump();
  const auto frames = game.Frames();
  ASSERT_EQ(frames.size(), 2u) << "the key request, then one log-in";
  const std::string& login = frames[1];
  // A search with rfind from position 0 can match at the very start alone, so this is a test of
  // the frame's beginning.
  EXPECT_EQ(login.rfind("<msg t='sys'><body action='login' r='0'><login z='qxlLogin'><nick><![CDATA[kid%", 0), 0u)
      << login;
  EXPECT_NE(login.find("%42%"), std::string::npos) << "the session id: " << login;
  EXPECT_NE(login.find("<pword><![CDATA[AUTH-1]]></pword>"), std::string::npos) << login;
  EXPECT_EQ(login.find("typed-password"), std::string::npos) << "the typed password never goes";
  EXPECT_TRUE(net.server().IsWorldZone());
  EXPECT_EQ(net.server().UserID(), 7);

  // The offline server takes the name and password as given; nothing reaches the socket.
  net.network().SetServerMode(ServerMode::FakeServer);
  bus.logins.clear();
  NetworkManager::LoginToWorld("kid", "typed-password");
  // In offline mode the fake server is the one that needs its update in each frame. The game
  // server's frame count then has to stay at the two from before.
  ASSERT_TRUE(RunFramesUntil(net.t(), [&] {
    net.fakeServer().MUpdate();
    return !bus.logins.empty();
  })) << net.t().log().Dump();
  EXPECT_EQ(bus.logins, std::vector<int32_t>{1});
  EXPECT_EQ(game.Frames().size(), 2u);
  // The session id is static, so it is put back to 0 for the tests that follow.
  NetworkManager::SetSessionID(0);
}

TEST(NetworkManagerOfflineLoginTest, FakeServerLogInNeedsNoNetwork) {
  TestSupport::NetHarness net{false, 1.0 / 60.0, TestSupport::NetHarness::Server::Live};
  LoginBusLog bus;
  // The offline road still ends in the same "OnLogin" with Success, but it needs the fake server's
  // update to get there and posts nothing on "Network.OnApiLogin".
  NetworkManager::LoginToFakeServer();
  ASSERT_TRUE(RunFramesUntil(net.t(), [&] {
    net.fakeServer().MUpdate();
    return !bus.logins.empty();
  })) << net.t().log().Dump();
  EXPECT_EQ(bus.logins, std::vector<int32_t>{1}) << net.t().log().Dump();
  EXPECT_TRUE(bus.apiLogins.empty()) << "no web step";
  EXPECT_FALSE(net.server().IsConnected()) << "no socket";
  EXPECT_TRUE(NetworkManager::IsLoggedIn());
}

}  // namespace
