// The network manager on the simulated clock against the recording server managers and the bus:
// the request entry and its throttle, the world clock, the bus listeners, the connection-lost
// reactions and the environments of the tiers.
#include "net/connection/NetworkManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <httplib.h>

#include "core/GlobalSettingsEnums.h"
#include "core/GlobalSettingsManager.h"
#include "core/routines/GCR.h"
#include "core/SplashError.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/defs/PurchasableEnums.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/DisableOnFakeServer.h"
#include "net/connection/XtWriter.h"
#include "engine/AdvertisingId.h"
#include "engine/WebRequest.h"
#include "engine/WidgetKit.h"
#include "engine/Transform.h"
#include "net/connection/HMACUtils.h"
#include "net/replies/CaptchaMessage.h"
#include "net/replies/XtRouter.h"
#include "support/FrameWaits.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScopedTimeZone.h"
#include "support/client/NetHarness.h"
#include "ui/framework/UI_Reset.h"
#include "util/core/CoreDateUtils.h"

namespace {

using Params = NetworkManager::Params;

class NetworkManagerTest : public ::testing::Test {
 protected:
  // Runs frames of at most 0.25 s until the engine clock reads `seconds` at the frame start.
  void At(double seconds) {
    // The step is changed on the way and put back at the end, so later calls of Frames keep their
    // usual length.
    const double step = net_.t().clock().Step();
    // The time left is read anew before each frame, so the last step is just the remainder: from
    // 6.0 to 7.1 it takes four steps of 0.25 and one of 0.1. The small limit keeps rounding from
    // asking for one more tiny step.
    for (double left; (left = seconds - static_cast<double>(Engine::Time::time())) > 1e-6;) {
      net_.t().clock().SetStep(left < 0.25 ? left : 0.25);
      net_.t().Frames(1);
    }
    net_.t().clock().SetStep(step);
    // A target already passed leaves the loop at once and fails here, so the times in a test have
    // to rise. The assertion returns from At alone; the calling test records the failure and goes
    // on.
    ASSERT_NEAR(Engine::Time::time(), seconds, 1e-4);
  }
  size_t Logged(const std::string& text) { return net_.t().log().Count(text); }

  TestSupport::NetHarness net_;
};

TEST_F(NetworkManagerTest, RequestsAreRefusedUntilConnectedAndLoggedIn) {
  struct Case {
    bool connected, loggedIn;
    const char* line;
  } cases[] = {
      {false, false, "Tried to send message when not connected to the server! Cmd: zs Params: 500, 3"},
      {true, false, "Tried to send message when not logged in to the server! Cmd: zs Params: 500, 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Clearing the log for each row makes the count of 1 belong to this row's refusal.
    net_.t().log().Clear();
    net_.SetOnline(c.connected, c.loggedIn);
    EXPECT_FALSE(NetworkManager::MakeRequest("zs", {"500", "3"}, true, false, true, false));
    EXPECT_EQ(Logged(c.line), 1u) << net_.t().log().Dump();
    EXPECT_TRUE(net_.Sent().empty());
  }
  // The manager is still connected but not logged in, so this request is refused and logged as
  // well. For uar the third parameter is a password, which the log line must replace by three
  // asterisks.
  NetworkManager::MakeRequest("uar", {"ann", "a@b.c", "hunter2", "1/2/2010", "1"}, true, false, false, false);
  EXPECT_EQ(Logged("Cmd: uar Params: ann, a@b.c, ***, 1/2/2010, 1"), 1u) << net_.t().log().Dump();
  EXPECT_FALSE(net_.t().log().Contains("hunter2"));
}

TEST_F(NetworkManagerTest, ANulInAParameterIsRefusedAndPercentPasses) {
  // The explicit length of 13 keeps the NUL and what follows it; a plain literal would end after
  // the a. As a NUL ends a message on the wire, the tail would otherwise be read as a message of
  // its own. The log shows the byte as a backslash and a zero.
  EXPECT_FALSE(NetworkManager::MakeRequest("bm", {"ok", std::string("a\0%xt%o%evil%", 13)}, true, false, true, false));
  NetworkManager::MakeRequest("uar", {"ann", "a@b.c", std::string("pa\0ss", 5)}, true, false, false, false);
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_EQ(Logged("Refused a request with a NUL character! Cmd: bm Params: ok, a\\0%xt%o%evil%"), 1u)
      << net_.t().log().Dump();
  EXPECT_EQ(Logged("Cmd: uar Params: ann, a@b.c, ***"), 1u);
  // The search is for the tail behind the NUL: a mask that treated the password as a C string
  // could hide pa and still let ss through.
  EXPECT_FALSE(net_.t().log().Contains("ss"));
  // Percent signs are not refused and reach the server manager unchanged, as one parameter.
  EXPECT_TRUE(NetworkManager::MakeRequest("bm", {"12%13%14"}, true, false, true, false));
  ASSERT_EQ(net_.Sent().size(), 1u);
  EXPECT_EQ(net_.Sent()[0].parameters, Params{"12%13%14"});
  NetworkManager::SendString(std::string("hi\0%xt%", 7), -2);
  EXPECT_TRUE(net_.real().messages.empty());
  EXPECT_EQ(Logged("Refused a message with a NUL character"), 1u);
}

// No reply has arrived, so nothing has routed one yet: the route table's intervals hold anyway.
TEST_F(NetworkManagerTest, TheRouteTableIntervalsHoldBeforeTheFirstReply) {
  // The general interval is 5 s. At 6.0 a first request passes, since a command that was not sent
  // before counts as sent at 0 and 6 is not less than 5.
  NetworkManager::SetRedundantTimeForTesting(5);
  At(6.0);
  // Each command goes out twice in the same frame. The repeats of bd and au pass because their
  // routes allow them, while those of #cc and ab are dropped.
  for (const char* cmd : {"bd", "bd", "au", "au", "#cc", "#cc", "ab", "ab"})
    NetworkManager::MakeRequest(cmd, {"x"}, true, false, true, false);
  // Only 1.1 s have gone by, far less than the general 5 s, yet #cc passes again, because its
  // route has a shorter interval of its own.
  At(7.1);
  NetworkManager::MakeRequest("#cc", {"y"}, true, false, true, false);
  std::vector<std::string> sent;
  for (const SentRequest& r : net_.Sent()) sent.push_back(r.command + ":" + r.parameters.at(0));
  EXPECT_EQ(sent, (std::vector<std::string>{"bd:x", "bd:x", "au:x", "au:x", "#cc:x", "ab:x", "#cc:y"}))
      << net_.t().log().Dump();
}

TEST_F(NetworkManagerTest, TheThrottleDropsRepeatsPerCodeOnTheEngineClock) {
  NetworkManager::SetRedundantTimeForTesting(2);
  ASSERT_NE(Xt::XtRouter::FindRoute("bd"), nullptr);  // the router registers its intervals
  // The interval is 2 s and the clock reads 1.0, so even the first request falls inside it and is
  // dropped.
  At(1.0);
  EXPECT_FALSE(NetworkManager::MakeRequest("ab", {"1"}, true, false, true, false));
  EXPECT_EQ(Logged("ERROR: REDUNDANT REQUEST dropped because it was already sent 1.000 seconds ago! cmd=ab"), 1u)
      << "a never-sent command counts as sent at 0";
  At(5.0);
  NetworkManager::MakeRequest("ab", {"1"}, true, false, true, false);
  // From 5.0 to 6.25 is 1.25 s, less than the interval of 2, and the log line gives that time with
  // three decimals.
  At(6.25);
  NetworkManager::MakeRequest("ab", {"2"}, true, false, true, false);
  EXPECT_EQ(Logged("ERROR: REDUNDANT REQUEST dropped because it was already sent 1.250 seconds ago! cmd=ab"), 1u)
      << net_.t().log().Dump();
  bool reported = false;
  // A dropped repeat is also reported to analytics and not just written to the log.
  for (const auto& e : net_.t().analytics().events) reported |= e.name == "LogError";
  EXPECT_TRUE(reported);
  // Measured from the request sent at 5.0 this is 2.1 s and passes. Had the dropped one at 6.25
  // counted, it would be 0.85 s and ab:3 would be missing.
  At(7.1);
  NetworkManager::MakeRequest("ab", {"3"}, true, false, true, false);
  NetworkManager::MakeRequest("bd", {"x"}, true, false, true, false);
  NetworkManager::MakeRequest("bd", {"y"}, true, false, true, false);
  std::vector<std::string> sent;
  for (const SentRequest& r : net_.Sent()) sent.push_back(r.command + ":" + r.parameters.at(0));
  EXPECT_EQ(sent, (std::vector<std::string>{"ab:1", "ab:3", "bd:x", "bd:y"}))
      << "the drop did not move the last-sent time; allow-redundant codes are not throttled";

  NetworkManager::SetRedundantTimeForTesting(0);
  net_.Sent().clear();
  NetworkManager::MakeRequest("ac", {"1"}, true, false, true, false);
  NetworkManager::MakeRequest("ac", {"1"}, true, false, true, false);
  EXPECT_EQ(net_.Sent().size(), 2u) << "elapsed 0 is not less than 0";
  // The general interval is 0 by now, but #cc keeps its own: 8.4 comes 0.9 s after 7.5 and is
  // dropped. With the pass after 1.1 s in the test above, this holds the interval between those
  // two values.
  At(7.5);
  NetworkManager::MakeRequest("#cc", {}, true, false, true, false);
  At(8.4);
  NetworkManager::MakeRequest("#cc", {}, true, false, true, false);
  EXPECT_EQ(Logged("already sent 0.900 seconds ago! cmd=#cc"), 1u) << net_.t().log().Dump();
}

TEST_F(NetworkManagerTest, SignedAndShortFormsAndTheFakeServer) {
  // A fixed signature makes the sent parameters predictable, whatever key or time a real one would
  // depend on.
  HMACUtils::SetSignatureForTesting("c2ln");
  // The four flags are, in order, the world extension, the sub-room, the restart of the keep-alive
  // and the signature. They are set so that the first three differ from the defaults, which the
  // short form on the next line shows.
  NetworkManager::MakeRequest("mg", {"a", "b", "c"}, false, true, false, true);
  NetworkManager::MakeRequest("fjt");
  ASSERT_EQ(net_.Sent().size(), 2u);
  EXPECT_EQ(net_.Sent()[0].parameters, (Params{"a", "b", "c", "c2ln"}));
  // The signature is made over the parameters with an empty string in its place, and the result
  // then fills that place: a, b, c and an empty text are signed, and a, b, c and c2ln are sent.
  EXPECT_EQ(HMACUtils::LastSigned().params, (Params{"a", "b", "c", ""}));
  EXPECT_EQ(HMACUtils::LastSigned().cmd, "mg");
  EXPECT_FALSE(net_.Sent()[0].toWorldExtension);
  EXPECT_TRUE(net_.Sent()[0].toSubRoom);
  EXPECT_FALSE(net_.Sent()[0].restartKeepAlive);
  const SentRequest& bare = net_.Sent()[1];
  EXPECT_TRUE(bare.parameters.empty());
  EXPECT_TRUE(bare.toWorldExtension);
  EXPECT_FALSE(bare.toSubRoom);
  EXPECT_TRUE(bare.restartKeepAlive);

  // From here on the same calls must reach the fake manager, and the real one's list must stay at
  // the two requests from before.
  net_.network().SetServerMode(ServerMode::FakeServer);
  NetworkManager::MakeRequest("ii", {"7"}, false, true, false, false);
  // The list form joins its parts with a percent sign, so a and b become a%b. The two numbers
  // checked below, -2 and -1, are the defaults that go with it.
  NetworkManager::SendString(Params{"a", "b"});
  ASSERT_EQ(net_.fake().requests.size(), 1u);
  EXPECT_EQ(net_.fake().requests[0].parameters, Params{"7"});
  EXPECT_FALSE(net_.fake().requests[0].toWorldExtension);
  EXPECT_TRUE(net_.fake().requests[0].toSubRoom);
  ASSERT_EQ(net_.fake().messages.size(), 1u);
  EXPECT_EQ(net_.fake().messages[0], std::make_tuple(std::string("a%b"), -2, -1));
  EXPECT_EQ(net_.Sent().size(), 2u);
}

TEST_F(NetworkManagerTest, JsonRepliesOtherThanTheLoginAreLogged) {
  // A login message is handed on as the whole text it arrived in. The other two, one with a
  // different command and one that does not parse, end in the same log line followed by their raw
  // text, and neither throws.
  NetworkManager::OnJsonMsgReceived(R"({"_cmd":"login","params":{}})");
  NetworkManager::OnJsonMsgReceived(R"({"_cmd":"other"})");
  NetworkManager::OnJsonMsgReceived("not json");
  EXPECT_EQ(net_.real().loginEvents, std::vector<std::string>{R"({"_cmd":"login","params":{}})"});
  EXPECT_EQ(Logged(R"(ERROR: Received invalid JSON message{"_cmd":"other"})"), 1u);
  EXPECT_EQ(Logged("ERROR: Received invalid JSON messagenot json"), 1u);
}

TEST_F(NetworkManagerTest, CurrencyAndCaptchaListeners) {
  int updates = 0;
  std::vector<size_t> valuesSeen;
  MessageCallback<Message> onUpdate([&](Message&) { ++updates; });
  CoreMessageManager::AddListener("OnCurrencyUpdate", onUpdate);
  UserInfo::Me::Sapphires = 3;
  // The balance replaces the old value instead of being added: 3 becomes 25, not 28.
  // "OnCurrencyUpdate" follows once within the same call.
  CoreMessageManager::SendMessageOld("Network.cu", {"currencyType", CurrencyType::Sapphires, "currencyBalance", 25});
  EXPECT_EQ(UserInfo::Me::Sapphires, 25);
  EXPECT_EQ(updates, 1);
  CoreMessageManager::RemoveListener("OnCurrencyUpdate", onUpdate);

  // PrevReqValid is left as it is by default, which the manager takes as a refusal. The same
  // message is sent again after an accepted one to show that the flag does not fall back.
  CaptchaMessage rejected;
  CoreMessageManager::SendMessage("Network.cap", rejected);
  EXPECT_FALSE(net_.network().IsPastCatpcha);
  CaptchaMessage accepted;
  accepted.PrevReqValid = true;
  CoreMessageManager::SendMessage("Network.cap", accepted);
  EXPECT_TRUE(net_.network().IsPastCatpcha);
  CoreMessageManager::SendMessage("Network.cap", rejected);
  EXPECT_TRUE(net_.network().IsPastCatpcha) << "never cleared";
}

// Lives outside the test so that the clock lambda, which captures nothing, can read it.
int64_t gUtcTicks = 0;

TEST_F(NetworkManagerTest, TheWorldClockRunsFromTheServerTimeAndStandsStillWhilePaused) {
  net_.SetOnline(false, false);
  // The world time must come out the same in both zones, one equal to UTC and one several hours
  // behind it, so a mix-up of local and UTC time would show as an error of hours.
  for (const char* tz : {"UTC", "America/New_York"}) {
    SCOPED_TRACE(tz);
    TestSupport::ScopedTimeZone zone(tz);
    gUtcTicks = DateTime(2026, 6, 1, 12, 0, 0, 0, DateTimeKind::Utc).Ticks();
    DateTime::SetUtcClockForTesting([] { return gUtcTicks; });
    // The server gives the time as whole seconds since the start of 2015. The expected value is
    // therefore that date plus N seconds plus the 90 s that the device clock moves on afterwards.
    constexpr int64_t N = 100'000'000;
    net_.network().OnVelmoraTime(N);
    gUtcTicks += 90 * TimeSpan::TicksPerSecond;
    const int64_t expected = DateTime(2015, 1, 1).Ticks() + (N + 90) * TimeSpan::TicksPerSecond;
    // Ticks are compared as doubles, which do not hold a number of this size to the last tick; the
    // allowance of one millisecond covers that.
    EXPECT_NEAR(static_cast<double>(net_.network().GetCurrentVelmoraTime().Ticks()), static_cast<double>(expected),
                TimeSpan::TicksPerMillisecond);
    EXPECT_NEAR(static_cast<double>(CoreDateUtils::Now().Ticks()), static_cast<double>(expected),
                TimeSpan::TicksPerMillisecond);
    // The device clock moves on 600 s between losing and regaining the focus, and none of it may
    // reach the world clock, so the expected value stays the one from before the pause.
    net_.network().FocusChange(true);
    gUtcTicks += 600 * TimeSpan::TicksPerSecond;
    net_.network().FocusChange(false);
    EXPECT_NEAR(static_cast<double>(net_.network().GetCurrentVelmoraTime().Ticks()), static_cast<double>(expected),
                TimeSpan::TicksPerMillisecond)
        << "600 s behind the device clock";
    // Days are whole days since the start of 2015: 100'000'090 divided by 86'400 gives 1157, with
    // the rest cut off.
    EXPECT_EQ(net_.network().GetCurrentVelmoraTimeDay(), (N + 90) / 86400);
    // Removes the test clock inside the loop, since the next round starts by setting its own.
    DateTime::SetUtcClockForTesting(nullptr);
  }
}

TEST_F(NetworkManagerTest, ConnectionLostReactsByTheDisconnectReasonHalfASecondLater) {
  // The dialog's report line shows which reset was asked for (an error without a message
  // restarts at once, so the dialog holds nothing afterwards).
  struct Case {
    DisconnectReason reason;
    const char* report;  // "" for no reset
  } cases[] = {
      {DisconnectReason::Lost, "Reset. splash error: LOST_SERVER_CONNECTION."},
      {DisconnectReason::Idle, "Reset. splash error: TIMEOUT."},
      {DisconnectReason::Focus, "Reset. splash error: NONE."},
      {DisconnectReason::Manual, ""},
      {DisconnectReason::Disciplined, ""},
      {DisconnectReason::RegisterAccount, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.reason));
    Engine::GameObject::Create("UI_Reset")->AddComponent<UI_Reset>();
    UserInfo::Create("ann", UserNameStatus::Moderated, 1);
    // The log keeps growing over the rows, so the counts are taken before the loss and compared as
    // differences. A row with an empty report has no line of its own to count.
    const size_t reports = Logged("Reset. splash error: ");
    const size_t wanted = *c.report ? Logged(c.report) : 0;
    NetworkManager::DisconnectReason = c.reason;
    CoreMessageManager::SendMessage("Network.OnSfsConnectionLost");
    // At 60 frames a second 20 frames are 0.33 s and 40 are 0.67 s, so the half second falls
    // between the two checks. Until then the users must still be there.
    net_.t().Frames(20);
    EXPECT_EQ(Logged("Reset. splash error: "), reports) << "not before 0.5 s";
    EXPECT_NE(UserInfo::GetByUserName("ann"), nullptr);
    net_.t().Frames(20);
    EXPECT_EQ(Logged("Reset. splash error: "), reports + (*c.report ? 1 : 0)) << net_.t().log().Dump();
    if (*c.report) {
      EXPECT_EQ(Logged(c.report), wanted + 1);
    }
    // The users are cleared in each row, including the three that ask for no reset.
    EXPECT_EQ(UserInfo::GetByUserName("ann"), nullptr);
    // A dialog that has already restarted may be gone, so the instance is looked up again instead
    // of keeping the pointer from the start of the row.
    if (UI_Reset* dialog = UI_Reset::instance()) Engine::Object::DestroyImmediate(dialog->gameObject());
    net_.t().Frames(1);
  }

  auto* dialog = Engine::GameObject::Create("UI_Reset")->AddComponent<UI_Reset>();
  UserInfo::Create("ann", UserNameStatus::Moderated, 1);
  const int32_t disconnects = net_.real().disconnects;
  // Switching also disconnects with the reason Manual, but here the lost connection leads to a new
  // connect to the new host, and the users stay. The Manual row above, without a switch, clears
  // them.
  net_.network().SwitchServer("10.0.0.5");
  EXPECT_EQ(NetworkManager::DisconnectReason, DisconnectReason::Manual);
  EXPECT_EQ(net_.network().ServerEnvironment()->sfsURL, "10.0.0.5");
  EXPECT_EQ(net_.real().disconnects, disconnects + 1);
  const int32_t connects = net_.real().connects;
  CoreMessageManager::SendMessage("Network.OnSfsConnectionLost");
  net_.t().Frames(40);
  EXPECT_EQ(net_.real().connects, connects + 1);
  EXPECT_FALSE(dialog->resetError().has_value());
  EXPECT_NE(UserInfo::GetByUserName("ann"), nullptr);
  Engine::Object::DestroyImmediate(dialog->gameObject());
  UserInfo::Clear();
}

TEST_F(NetworkManagerTest, DelayConnectConnectsOnceAfterItsSecondsOnTheRuntimeClock) {
  const int32_t before = net_.real().connects;
  // At 60 frames a second 1.5 s are 90 frames. The checks at 85 and 95 leave five frames on each
  // side, and the two seconds after them would show a second connect.
  net_.network().StartCoroutine(net_.network().DelayConnect(1.5f));
  net_.t().Frames(85);  // 1.42 s
  EXPECT_EQ(net_.real().connects, before);
  net_.t().Frames(10);  // 1.58 s
  EXPECT_EQ(net_.real().connects, before + 1);
  net_.t().Frames(120);
  EXPECT_EQ(net_.real().connects, before + 1);
}

TEST(KVRTServerEnvironmentTest, TiersAndTheirSettings) {
  Engine::RuntimeOptions options;
  // The list of machines has one entry that is taken, tier 4, and two that are not, 2=bad and x.
  // The refused ones leave one log line each and do not spoil the good one.
  options.settings = {{"envDevMachines", "4=10.1.1.1,2=bad,x"}, {"envProd.sfsPort", "8443"}, {"envStage.isSecure", "false"}};
  TestRuntime t(1.0 / 60.0, options);
  // ForTier hands out shared objects, as the comparison of addresses below shows, so they are
  // reset here to pick up this test's settings and again at the end to drop them.
  KVRTServerEnvironment::ResetForTesting();
  const KVRTServerEnvironment& dev = KVRTServerEnvironment::ForTier(ServerTier::DEV);
  // A tier without a machine gets the DEV environment itself, not a copy, so SetConfig with tier 3
  // further down also counts as DEV.
  EXPECT_EQ(&KVRTServerEnvironment::ForTier(static_cast<ServerTier>(3)), &dev) << "tier 3 has no machine";
  EXPECT_TRUE(dev.isIngress());
  EXPECT_EQ(dev.sfsPort, 443);
  const KVRTServerEnvironment& machine = KVRTServerEnvironment::ForTier(static_cast<ServerTier>(4));
  EXPECT_NE(&machine, &dev);
  EXPECT_EQ(machine.sfsURL, "10.1.1.1");
  EXPECT_EQ(machine.sfsPort, 9339);
  EXPECT_FALSE(machine.isIngress());
  EXPECT_FALSE(machine.isSecure) << "developer machines are plain unless envDevMachines.isSecure";
  EXPECT_TRUE(dev.isSecure);
  EXPECT_TRUE(machine.isUrlHardcoded);
  EXPECT_EQ(machine.webAPIURL, dev.webAPIURL);
  EXPECT_EQ(t.log().Count("Setting envDevMachines: entry"), 2u) << t.log().Dump();
  const KVRTServerEnvironment& prod = KVRTServerEnvironment::ForTier(ServerTier::PROD);
  // The setting changes the port of PROD alone; DEV keeps 443 and a developer machine has 9339.
  EXPECT_EQ(prod.sfsPort, 8443);
  EXPECT_EQ(prod.blueboxPort, 80);
  EXPECT_FALSE(prod.isDebug);
  EXPECT_TRUE(prod.isSecure) << "the token must not cross the internet in clear";
  EXPECT_FALSE(prod.isUrlHardcoded);
  EXPECT_FALSE(KVRTServerEnvironment::ForTier(ServerTier::STAGE).isSecure) << "the setting turns it off";
  const KVRTServerEnvironment& local = KVRTServerEnvironment::ForTier(ServerTier::LOCAL);
  EXPECT_EQ(local.sfsURL, "127.0.0.1");
  EXPECT_EQ(local.sfsPort, 9339);
  EXPECT_TRUE(local.isUrlHardcoded);
  EXPECT_FALSE(local.isSecure);
  NetworkManager network;
  network.SetConfig(ServerTier::STAGE);
  EXPECT_EQ(network.EndpointAuthenticate(), "http://127.0.0.1/auth/authenticate");
  EXPECT_EQ(network.EndpointPlayerSessionData(), "http://127.0.0.1/session/player");
  // The address keeps its two placeholders until a rename fills in the old and the new name.
  EXPECT_EQ(network.EndpointRename(), "http://127.0.0.1/api/screen_name/{0}/{1}/rename");
  EXPECT_TRUE(network.IsStage());
  EXPECT_FALSE(network.IsDev());
  network.SetConfig(static_cast<ServerTier>(3));
  EXPECT_TRUE(network.IsDev());
  EXPECT_TRUE(network.IsIngress());
  EXPECT_EQ(local.ToString(), "webApi=http://127.0.0.1/api/  sfsURL=127.0.0.1  masterblockServiceURL=http://127.0.0.1/masterblock/");
  KVRTServerEnvironment::ResetForTesting();
  const std::string ip = NetworkManager::GetIPAddress();
  // The address depends on the machine, so just its shape is checked: the IPv6 loopback or a text
  // with three dots.
  EXPECT_TRUE(ip == "::1" || std::count(ip.begin(), ip.end(), '.') == 3) << ip;
}

}  // namespace

namespace {

TEST_F(NetworkManagerTest, WriterRequestsAndCodeRedemptionGoToTheWorldUnsigned) {
  // With a signature set, a request signed by mistake would carry c2ln as an extra parameter and
  // fail the comparisons below.
  HMACUtils::SetSignatureForTesting("c2ln");
  XtWriter writer("bi");
  // The writer turns its values into texts in the order of the calls: the def id stays 4411 and
  // true becomes 1.
  writer.WriteDefId("4411").WriteBool(true);
  NetworkManager::MakeRequest(writer);
  NetworkManager::RedeemCode("SPRING-24");
  ASSERT_EQ(net_.Sent().size(), 2u);
  EXPECT_EQ(net_.Sent()[0].command, "bi");
  EXPECT_EQ(net_.Sent()[0].parameters, (Params{"4411", "1"}));
  EXPECT_TRUE(net_.Sent()[0].toWorldExtension);
  EXPECT_FALSE(net_.Sent()[0].toSubRoom);
  EXPECT_TRUE(net_.Sent()[0].restartKeepAlive);
  EXPECT_EQ(net_.Sent()[1].command, "gc");
  EXPECT_EQ(net_.Sent()[1].parameters, Params{"SPRING-24"});
  EXPECT_TRUE(net_.Sent()[1].toWorldExtension);
  // The manager's start turns off the resumption of earlier TLS sessions.
  EXPECT_EQ(Engine::WebRequest::TlsSessionCacheTimeout(), 0);
}

TEST_F(NetworkManagerTest, TheAdvertisingIdIsMinusOneUntilTheDeviceAnswers) {
  EXPECT_EQ(NetworkManager::DeviceAdvertiserId, "-1") << "this device has no id: no answer";
  Engine::AdvertisingId::SetDeviceId("ad-123");
  net_.network().Init();
  EXPECT_EQ(NetworkManager::DeviceAdvertiserId, "-1") << "the answer comes in a later frame";
  net_.t().Frames(1);
  EXPECT_EQ(NetworkManager::DeviceAdvertiserId, "ad-123");
  // One request was made when the harness started the manager, and the other by the Init call
  // above.
  EXPECT_EQ(Engine::AdvertisingId::RequestCount(), 2);
}

TEST_F(NetworkManagerTest, DisableOnFakeServerHidesItsObjectOnlyInFakeMode) {
  struct Case {
    ServerMode mode;
    bool isDisabled;
    bool active;
    int repositions;  // of the grid two levels up
  } cases[] = {{ServerMode::FakeServer, true, false, 1},
               {ServerMode::FakeServer, false, true, 1},
               {ServerMode::RealServer, true, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    net_.network().SetServerMode(c.mode);
    // Builds a chain of grid, row and button, because the script looks for the grid two levels
    // above itself.
    auto* grid = Engine::GameObject::Create("Grid")->AddComponent<Engine::UIGrid>();
    Engine::GameObject* row = Engine::GameObject::Create("Row");
    row->transform()->SetParent(grid->transform());
    auto* script = Engine::GameObject::Create("Button")->AddComponent<DisableOnFakeServer>();
    script->transform()->SetParent(row->transform());
    // Set after the component was added but before the first frame, so the script must not act on
    // it until that frame.
    script->isDisabled = c.isDisabled;
    net_.t().Frames(1);
    EXPECT_EQ(script->gameObject()->activeSelf(), c.active);
    // In fake mode the grid is laid out again even when the button stays visible; in real mode the
    // script leaves both alone.
    EXPECT_EQ(grid->repositionCount, c.repositions);
    // Destroying the grid takes the row and the button with it, as they are its children.
    Engine::Object::DestroyImmediate(grid->gameObject());
  }
}

}  // namespace

namespace {

class NetworkReachabilityTest : public NetworkManagerTest {
 protected:
  NetworkReachabilityTest() {
    // The handler reads health_ at each request, so a test changes the answer by assigning to it.
    // The server answers on a thread of its own, which is why the member is atomic.
    server_.Get("/api/ga_service_monitor", [this](const httplib::Request&, httplib::Response& res) {
      res.status = health_.load();
      if (health_ == 200) res.set_content("ok", "text/plain");
    });
    server_.Start();
    environment_.webAPIURL = server_.Url("/api/");
    net_.network().SetConfig(environment_);
  }
  // The settings manager exists only in tests that asked for it, and it is shut down before its
  // object is destroyed.
  ~NetworkReachabilityTest() override {
    if (settings_) {
      settings_->DeinitInternal();
      Engine::Object::DestroyImmediate(settings_->gameObject());
    }
  }
  void WithSettingsManager() {
    settings_ = Engine::GameObject::Create("GlobalSettingsManager")->AddComponent<GlobalSettingsManager>();
    settings_->InitInternal();
  }
  // Runs the probe to its end; the answer its callback gave, if it called it.
  std::optional<bool> Probe(bool socketCheck, UI_Reset*& dialog) {
    // The new dialog goes back to the caller through the reference, and the caller has to destroy
    // it before the next probe creates another. The answer and the flag are cleared first, so
    // nothing is left from an earlier run.
    dialog = Engine::GameObject::Create("UI_Reset")->AddComponent<UI_Reset>();
    answer_.reset();
    done_ = false;
    // The routine's state lives in the fixture: the routine gets plain pointers, since a reset
    // may stop it at any wait (and class-type parameters of a coroutine lambda are not safe
    // with this compiler).
    GCR::instance()->StartCoroutine(ProbeRoutine(net_.network(), &answer_, &done_, socketCheck));
    // A reset for a missing connection stops the global routines, this one included.
    Engine::Ref<UI_Reset> shown = dialog;
    // The wait has two ends because a stopped routine does not get to set done_. The dialog is
    // held by a reference that reads as null once the dialog is destroyed, so it can be asked in
    // later frames.
    EXPECT_TRUE(RunFramesUntil(net_.t(), [this, shown] {
      return done_ || (shown.get() && shown.get()->resetError() == SplashError::NO_INTERNET);
    }));
    return answer_;
  }
  // Waits for the reachability routine to finish and then sets the flag, so an answer given early
  // does not end the probe.
  static Engine::Routine ProbeRoutine(NetworkManager& n, std::optional<bool>* answer, bool* done, bool socketCheck) {
    co_yield n.CanReachKVRTServers([answer](bool ok) { *answer = ok; }, socketCheck);
    *done = true;
  }
  std::optional<bool> answer_;
  bool done_ = false;

  TestSupport::LoopbackHttpServer server_;
  std::atomic<int> health_{200};
  KVRTServerEnvironment environment_;
  GlobalSettingsManager* settings_ = nullptr;
};

TEST_F(NetworkReachabilityTest, AnOfflineOnlyBuildStaysOnTheFakeServer) {
  WithSettingsManager();
  // The flag is read at the time of the call: the manager turns a request for the real server into
  // the fake one, and the same request works once the flag is off.
  settings_->offlineOnly = true;
  net_.network().SetServerMode(ServerMode::RealServer);
  EXPECT_EQ(net_.network().serverMode(), ServerMode::FakeServer);
  EXPECT_TRUE(NetworkManager::IsFakeServerMode());
  settings_->offlineOnly = false;
  net_.network().SetServerMode(ServerMode::RealServer);
  EXPECT_TRUE(NetworkManager::IsRealServerMode());
}

TEST_F(NetworkReachabilityTest, TheHealthCheckAndTheSocketCheck) {
  UI_Reset* dialog = nullptr;
  // Without a settings manager the probe answers before asking the network, so the health address
  // must not have been hit.
  EXPECT_EQ(Probe(false, dialog), std::optional<bool>(false)) << "no settings manager: not reachable";
  EXPECT_EQ(dialog->resetError(), std::optional<SplashError>(SplashError::NO_INTERNET));
  EXPECT_EQ(Logged("NetworkReachability.NotReachable"), 1u);
  EXPECT_EQ(server_.hits.load(), 0);
  Engine::Object::DestroyImmediate(dialog->gameObject());

  WithSettingsManager();
  EXPECT_EQ(Probe(false, dialog), std::optional<bool>(true));
  EXPECT_FALSE(dialog->resetError().has_value());
  Engine::Object::DestroyImmediate(dialog->gameObject());

  health_ = 503;
  // The server is reached this time but answers 503, which counts as not reachable just like
  // having no connection.
  EXPECT_EQ(Probe(false, dialog), std::optional<bool>(false)) << "a failed check answers false, then resets";
  EXPECT_EQ(dialog->resetError(), std::optional<SplashError>(SplashError::NO_INTERNET));
  Engine::Object::DestroyImmediate(dialog->gameObject());

  health_ = 200;
  net_.Sent().clear();
  // The health check passes and gives true, and the socket check then sends one fcc. The recording
  // server does not reply, so the wait runs out and forces a reset, although the answer was true.
  EXPECT_EQ(Probe(true, dialog), std::optional<bool>(true));
  ASSERT_EQ(net_.Sent().size(), 1u);
  EXPECT_EQ(net_.Sent()[0].command, "fcc");
  // FORCE_RESET has no message: the dialog restarts at once.
  EXPECT_EQ(Logged("Reset. splash error: FORCE_RESET."), 1u) << "no answer within 5 s";
}

}  // namespace
