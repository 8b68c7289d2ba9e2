// The analytics channel: batches over loopback TCP connections, the offline cache file, failed
// connects, the missing endpoint; the event line record, the time texts and the ids request.
#include "net/analytics/AnalyticsManager.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "data/charts/AnalyticsChartData.h"
#include "data/defs/AnalyticsDef.h"
#include "engine/GameObject.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/analytics/AnalyticsXtHandler.h"
#include "net/analytics/EpochUtils.h"
#include "net/analytics/SaveLoadManager.h"
#include "net/analytics/URIObj.h"
#include "support/FaultHttpServer.h"
#include "support/FrameWaits.h"
#include "support/ScopedTimeZone.h"
#include "support/client/NetHarness.h"
#include "util/core/CoreSharedUtils.h"

namespace {

// A TCP listener on 127.0.0.1 that keeps what each connection sent until the client closed it.
class RecordingTcpListener {
 public:
  // The address leaves the port at 0, so the system picks a free one and parallel runs do not
  // collide. The thread starts last, when the descriptor and port are set and all members are
  // constructed.
  RecordingTcpListener() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(fd_, 8);
    socklen_t len = sizeof addr;
    // Reads back the port the system chose, which the tests need for the endpoint text.
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Loop(); });
  }
  ~RecordingTcpListener() {
    // The order matters: the flag is set first, then shutdown wakes a blocked accept, and the join
    // ends the thread before the members it uses are destroyed. A client must have closed its
    // connection by then, for the thread may be waiting in read, which shutting down the listening
    // socket does not end.
    stop_ = true;
    shutdown(fd_, SHUT_RDWR);
    close(fd_);
    thread_.join();
  }
  int port() const { return port_; }
  std::vector<std::string> Closed() const {
    // Returns a copy made under the lock, because the loop appends from its own thread while a
    // test is polling.
    std::lock_guard lock(mutex_);
    return closed_;
  }

 private:
  // Serves one connection at a time while others wait in the backlog. A text is stored only once
  // the client has closed, so the size of closed_ counts finished connections and a test never
  // sees half a batch.
  void Loop() {
    while (!stop_) {
      const int client = accept(fd_, nullptr, nullptr);
      if (client < 0) return;
      std::string got;
      char buffer[4096];
      for (ssize_t n; (n = read(client, buffer, sizeof buffer)) > 0;) got.append(buffer, static_cast<size_t>(n));
      close(client);
      // The lock is taken only after reading is over, so a slow client cannot hold up Closed(),
      // and it is released before the next accept.
      std::lock_guard lock(mutex_);
      closed_.push_back(got);
    }
  }
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<std::string> closed_;
};

// An event line has seven fields and each goes out with its own newline, so the tests expect seven
// times the number of events.
size_t LineCount(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

class AnalyticsManagerTest : public ::testing::Test {
 protected:
  AnalyticsManagerTest() {
    // The server has to answer before the manager starts, because its address is what the internet
    // test asks for.
    http_.SetDefault(FaultHttpServer::Reply::Ok("ok"));
    Online(true);
    manager_ = Engine::GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
    manager_->InitInternal();
  }
  ~AnalyticsManagerTest() override {
    // The manager is stopped in the destructor body, before the servers and the harness are
    // destroyed as members. The check addresses are global, so they are emptied to keep the next
    // test from asking a server that is gone.
    manager_->DeinitInternal();
    Engine::Object::DestroyImmediate(manager_->gameObject());
    CoreSharedUtils::SetInternetCheckAddresses({});
  }
  void Online(bool online) {
    // Offline is produced by pointing the internet test at a loopback port where no server is
    // expected, so the request fails without leaving the machine.
    CoreSharedUtils::SetInternetCheckAddresses({online ? http_.Url("/check") : "http://127.0.0.1:1/"});
  }
  // Drives the manager by hand, with one MUpdate before each look at the condition. It returns
  // false when the wait runs out, so callers assert on the result.
  bool Until(const std::function<bool()>& done) {
    return RunFramesUntil(net_.t(), [&] {
      manager_->MUpdate();
      return done();
    });
  }
  void AddLines(int n) {
    // The running number in the fifth field tells the lines apart, which lets tests check order as
    // well as count.
    for (int i = 0; i < n; ++i) manager_->AddLineForTesting("1|2|3|/a/|p" + std::to_string(i) + "|0|0");
  }
  std::vector<std::string> CacheLines() {
    // A missing file simply gives no lines, so tests that need the file wait for it to exist
    // first.
    std::ifstream in(AnalyticsManager::FullFilePath());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  TestSupport::NetHarness net_;
  FaultHttpServer http_;
  RecordingTcpListener listener_;
  AnalyticsManager* manager_ = nullptr;
};

TEST_F(AnalyticsManagerTest, LinesGoOutInBatchesOfFiftyEachOnItsOwnConnection) {
  manager_->Configure("127.0.0.1:" + std::to_string(listener_.port()));
  AddLines(51);
  manager_->SendData();
  ASSERT_TRUE(Until([&] { return listener_.Closed().size() == 2; }));
  std::vector<size_t> counts;
  // The two connections may finish in either order, so the counts are sorted before comparing. 51
  // events make a batch of 50 with 350 newlines and a batch of 1 with 7.
  for (const std::string& text : listener_.Closed()) counts.push_back(LineCount(text));
  std::sort(counts.begin(), counts.end());
  EXPECT_EQ(counts, (std::vector<size_t>{7, 350}));
  EXPECT_TRUE(manager_->Lines().empty());
  EXPECT_EQ(AnalyticsManager::BatchText({"1|2|3|/a/|p|0|0"}), "1\n2\n3\n/a/\np\n0\n0\n");
}

TEST_F(AnalyticsManagerTest, OfflineTheListGoesToTheCacheAndStays) {
  manager_->Configure("127.0.0.1:" + std::to_string(listener_.port()));
  Online(false);
  AddLines(3);
  manager_->SendData();
  // Sending is not finished when SendData returns, so the file is awaited before it is read.
  ASSERT_TRUE(Until([&] { return SaveLoadManager::FileExists(AnalyticsManager::FullFilePath()); }));
  EXPECT_EQ(AnalyticsManager::FullFilePath(), SaveLoadManager::BasePath() + "Analytics");
  EXPECT_EQ(CacheLines(), (std::vector<std::string>{"1|2|3|/a/|p0|0|0", "1|2|3|/a/|p1|0|0", "1|2|3|/a/|p2|0|0"}));
  // Going offline copies the events to disk without taking them off the list, so the same three
  // events now exist twice.
  EXPECT_EQ(manager_->Lines().size(), 3u);
  Online(true);
  manager_->SendData();
  ASSERT_TRUE(Until([&] { return listener_.Closed().size() == 1; }));
  // Three events of seven fields make 21 newlines; sending both the cached and the listed copy
  // would make 42. The file is removed as well, or the next send would repeat them.
  EXPECT_EQ(LineCount(listener_.Closed()[0]), 21u) << "sent once, not twice";
  EXPECT_FALSE(SaveLoadManager::FileExists(AnalyticsManager::FullFilePath()));
}

TEST_F(AnalyticsManagerTest, LinesCachedByAnEarlierRunAreSentOnce) {
  SaveLoadManager::SaveData(AnalyticsManager::FullFilePath(), {"9|9|9|/old/|x|0|0"}, false, false);
  manager_->Configure("127.0.0.1:" + std::to_string(listener_.port()));
  AddLines(1);
  manager_->SendData();
  ASSERT_TRUE(Until([&] { return listener_.Closed().size() == 1; }));
  // Cached events go ahead of the new one and share its connection, so the oldest are reported
  // first.
  EXPECT_EQ(listener_.Closed()[0], "9\n9\n9\n/old/\nx\n0\n0\n1\n2\n3\n/a/\np0\n0\n0\n");
  manager_->SendData();
  // The extra frames give an unwanted second send time to show up before the count is checked.
  net_.t().Frames(30);
  EXPECT_EQ(listener_.Closed().size(), 1u) << "nothing left to send";
}

TEST_F(AnalyticsManagerTest, ABatchWhoseConnectFailsGoesBackToTheList) {
  int closedPort = 0;
  {
    // The listener exists just long enough to learn a free port. Once its scope ends nothing
    // listens there, so a connect is refused.
    RecordingTcpListener gone;
    closedPort = gone.port();
  }
  manager_->Configure("127.0.0.1:" + std::to_string(closedPort));
  AddLines(2);
  manager_->SendData();
  ASSERT_TRUE(Until([&] { return net_.t().log().Contains("** Analytics: connecting failed. Error: "); }));
  // The log line and the return to the list are awaited separately, so the test does not depend on
  // both happening in the same frame.
  ASSERT_TRUE(Until([&] { return manager_->Lines().size() == 2; }));
  EXPECT_EQ(manager_->Lines()[0], "1|2|3|/a/|p0|0|0");
}

TEST_F(AnalyticsManagerTest, WithoutAnEndpointNothingIsEverSent) {
  manager_->Configure("");
  AddLines(1);
  manager_->SendData();
  // An empty endpoint switches the channel off before any network work, so these frames must pass
  // with no request at all.
  net_.t().Frames(20);
  EXPECT_FALSE(manager_->Enabled());
  EXPECT_EQ(net_.t().log().Count("Unable to get valid analytics URL! Will not report analytics."), 1u);
  EXPECT_EQ(http_.RequestCount(), 0u) << "not even the internet test";
}

// The channel's own clock: every send interval (10 s without the global chart) it tests the
// internet and sends, but only while the account is sampled.
TEST_F(AnalyticsManagerTest, SendsEverySendIntervalOnlyWhileTheAccountIsSampled) {
  AnalyticsSamplingHooks& hooks = UserInfo::Me::AnalyticsSampling();
  // The hooks are global state, so a copy is kept and put back at the end for the tests that
  // follow.
  const AnalyticsSamplingHooks saved = hooks;
  manager_->Configure("127.0.0.1:" + std::to_string(listener_.port()));
  // Advances an exact number of frames with one MUpdate each, at 60 frames a second. Until runs an
  // unknown number, so it cannot be used to measure the interval.
  auto step = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      net_.t().Frames(1);
      manager_->MUpdate();
    }
  };
  // Both passes use the same manager, so the second starts with the three events the first left
  // waiting.
  for (const bool sampled : {false, true}) {
    SCOPED_TRACE(sampled ? "sampled" : "not sampled");
    // Sampling follows from whether a count is present: a count of 0 samples the account, no count
    // does not. The other two hooks stay false in both passes.
    hooks.savedAccountCount = [sampled]() -> std::optional<size_t> { return sampled ? std::optional<size_t>(0) : std::nullopt; };
    hooks.serverManagerReady = [] { return false; };
    hooks.globalSettingsLoaded = [] { return false; };
    AddLines(3);
    step(590);  // 9.83 s
    // In the second pass this holds after 1220 frames spent unsampled, so that time is not
    // credited towards the first send.
    EXPECT_EQ(http_.RequestCount(), 0u);
    step(30);  // 10.33 s
    if (!sampled) {
      step(600);
      EXPECT_EQ(http_.RequestCount(), 0u);
      EXPECT_EQ(manager_->Lines().size(), 3u);
      continue;
    }
    ASSERT_TRUE(Until([&] { return listener_.Closed().size() == 1; }));
    // The three lines that waited while the account was not sampled go too.
    EXPECT_EQ(LineCount(listener_.Closed()[0]), 42u);
    EXPECT_EQ(http_.RequestCount(), 1u);
    // The interval starts again after a send.
    AddLines(1);
    // The wait above took an unknown number of frames, so the next interval is bracketed instead
    // of hit exactly: 540 frames are 9 s, still too early, and 120 more make 11 s, past the 10 s
    // mark.
    const size_t checks = http_.RequestCount();
    step(540);
    EXPECT_EQ(http_.RequestCount(), checks);
    step(120);
    ASSERT_TRUE(Until([&] { return listener_.Closed().size() == 2; }));
    EXPECT_EQ(LineCount(listener_.Closed()[1]), 7u);
  }
  hooks = saved;
}

TEST_F(AnalyticsManagerTest, FirstPlayReportWaitsForTheLocalUserThenSendsFiveEvents) {
  auto* charts = Engine::GameObject::Create("Charts")->AddComponent<AnalyticsChartData>();
  // The chart must be the registered instance and hold def 80243, which all five events below
  // refer to.
  charts->SetInstance();
  auto firstPlay = std::make_shared<AnalyticsDef>();
  firstPlay->defID = "80243";
  firstPlay->AnalyticsURI = "/firstPlay/";
  firstPlay->AnalyticsURIArgument = true;
  charts->CacheDef(firstPlay);
  std::vector<AnalyticsManager::EventCall> calls;
  manager_->onEventForTesting = [&calls](const AnalyticsManager::EventCall& call) { calls.push_back(call); };
  UserInfo::Me::Clear();
  // The arguments are three pairs of name and duration followed by two total durations. They
  // become five events in that order, the totals with an empty parameter.
  manager_->SendFPEAnalytics("Wolf", 12, "Kitten", 7, "Cabin", 30, 95, 41);
  net_.t().Frames(5);
  EXPECT_TRUE(calls.empty()) << "no local user yet";
  // Setting the local user is what releases the waiting report; two frames are then enough for it
  // to go out.
  UserInfo::Me::SetUser(std::make_shared<UserInfo>("me"));
  net_.t().Frames(2);
  struct Want {
    const char* param;
    const char* uri;
    int32_t duration;
  } want[] = {
      {"Wolf", "/selection/animal/", 12},          {"Kitten", "/selection/pet/", 7},
      {"Cabin", "/selection/denTheme/", 30},       {"", "/timer/nonLoadingDuration/", 95},
      {"", "/timer/loadingDuration/", 41},
  };
  ASSERT_EQ(calls.size(), std::size(want));
  for (size_t i = 0; i < calls.size(); ++i) {
    SCOPED_TRACE(want[i].uri);
    EXPECT_EQ(calls[i].defID, "80243");
    EXPECT_EQ(calls[i].argParam, want[i].param);
    EXPECT_EQ(calls[i].argURI, want[i].uri);
    EXPECT_EQ(calls[i].value, 0);
    EXPECT_EQ(calls[i].duration, want[i].duration);
  }
  EXPECT_TRUE(manager_->Lines().empty()) << "event calls record no line";
  net_.t().Frames(2);
  EXPECT_EQ(calls.size(), std::size(want)) << "reported once";
  UserInfo::Me::Clear();
}

TEST(AnalyticsTextsTest, EventAddresses) {
  struct Case {
    const char* uri;
    const char* argument;
    const char* formed;
  };
  // A storeName part is replaced by the argument; otherwise the argument is appended and runs of
  // slashes shrink to one. "/a//" and "//b" join as "/a////b" and end as "/a/b", while "/a" and
  // "b" become "/ab" because no slash is added.
  const Case cases[] = {
      {"/store/storeName/buy/", "gems", "/store/gems/buy/"},
      {"/a/", "/b/", "/a/b/"},
      {"/a", "b", "/ab"},
      {"/a//", "//b", "/a/b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uri);
    EXPECT_EQ(AnalyticsManager::FormURI(c.uri, c.argument), c.formed);
  }
}

TEST(AnalyticsTextsTest, EventLineRecord) {
  TestSupport::NetHarness net;
  UserInfo::Me::DbUserId = 77;
  NetworkManager::SetSessionID(5);
  URIObj line;
  // The address loses its space and apostrophe, while in the parameter comma, semicolon, backslash
  // and quote each become an x.
  line.init("/sel ect/it's", "a,b;c\\d\"e", 3, 4);
  EXPECT_EQ(line._URI, "/select/its");
  EXPECT_EQ(line._param, "axbxcxdxe");
  // The time is overwritten with a fixed value so that the whole record can be compared.
  line._timestampUTCSec = 1700000000;
  EXPECT_EQ(line.ToString(), "77|5|1700000000|/select/its|axbxcxdxe|3|4");
  UserInfo::Me::DbUserId = 0;
}

TEST(AnalyticsTextsTest, TimeTexts) {
  struct Span {
    int64_t seconds;
    const char* text;
  };
  // The larger units decide which smaller ones are shown: 26 hours print their 0 minutes but no
  // seconds, and a zero span still prints "0s".
  const Span spans[] = {{45, "45s"}, {90, "1m 30s"}, {7500, "2h 5m"}, {26 * 3600, "1d 2h 0m"}, {0, "0s"}};
  for (const Span& s : spans) {
    SCOPED_TRACE(s.seconds);
    EXPECT_EQ(EpochUtils::SpanText(s.seconds), s.text);
  }
  EXPECT_EQ(EpochUtils::secondsToString(3725), "01h:02m:05s:");
  EXPECT_EQ(EpochUtils::zeroBased(7), "07");
  EXPECT_EQ(EpochUtils::zeroBased(12), "12");
  EXPECT_EQ(EpochUtils::twoDigitYear("2026"), "26");
  EXPECT_EQ(EpochUtils::getSeconds(DateTime(2001, 9, 9, 1, 46, 40, 0, DateTimeKind::Utc)), 1000000000);
  // This function takes milliseconds, unlike its neighbours that take seconds: 1500 is one second
  // and 500 ms.
  EXPECT_EQ(EpochUtils::UnixTimeStampToDateTime(1500), DateTime(1970, 1, 1, 0, 0, 1, 500, DateTimeKind::Utc));
  struct Zone {
    const char* tz;
    const char* date;
    int32_t month, day;
  };
  // EST5 is the POSIX form for five hours behind UTC, so second 0 falls on the evening of 31
  // December 1969. That shows the date functions use local time.
  const Zone zones[] = {{"UTC0", "01/01/70 00:00:00", 1, 1}, {"EST5", "12/31/69 19:00:00", 12, 31}};
  for (const Zone& z : zones) {
    SCOPED_TRACE(z.tz);
    TestSupport::ScopedTimeZone zone(z.tz);
    EXPECT_EQ(EpochUtils::secondsToDateString(0), z.date);
    EXPECT_EQ(EpochUtils::secondsToMonth(0), z.month);
    EXPECT_EQ(EpochUtils::secondsToDay(0), z.day);
  }
}

TEST(AnalyticsXtHandlerTest, IdsGoOncePerSession) {
  TestSupport::NetHarness net;
  // The flag is static and may be left set by another test, which would suppress the first
  // request.
  UserInfo::Me::HasSentAnalyticsThisSession = false;
  AnalyticsXtHandler::UpdateAnalyticsIds();
  // The provider is set only after the first request has gone out, so the next call shows that a
  // newly available id does not cause a second one.
  AnalyticsXtHandler::AttributionId = [] { return std::string("attr"); };
  AnalyticsXtHandler::UpdateAnalyticsIds();
  ASSERT_EQ(net.Sent().size(), 1u);
  EXPECT_EQ(net.Sent()[0].command, "asi");
  EXPECT_EQ(net.Sent()[0].parameters, (std::vector<std::string>{"-1", "-1"}));
  EXPECT_TRUE(net.Sent()[0].toWorldExtension);
  EXPECT_TRUE(net.Sent()[0].restartKeepAlive);
  UserInfo::Me::HasSentAnalyticsThisSession = false;
  // A provider that throws is treated like one that is not set: the error is logged, its field
  // becomes -1, and the other id is still sent.
  AnalyticsXtHandler::AppInstanceId = []() -> std::string { throw std::runtime_error("no service"); };
  AnalyticsXtHandler::UpdateAnalyticsIds();
  EXPECT_EQ(net.Sent()[1].parameters, (std::vector<std::string>{"attr", "-1"}));
  EXPECT_TRUE(net.t().log().Contains("no service"));
  AnalyticsXtHandler::AttributionId = nullptr;
  AnalyticsXtHandler::AppInstanceId = nullptr;
  UserInfo::Me::HasSentAnalyticsThisSession = false;
}

TEST(AnalyticsEngineEventsTest, GoToTheEngineServiceOnlyWhileItIsEnabled) {
  TestRuntime t;
  AnalyticsManager::SendEngineAnalytics("hud_login", {{"level", int64_t{3}}});
  AnalyticsManager::SendEngineAnalyticsCustom(42);
  AnalyticsManager::SendEngineAnalyticsCustom(-7, Engine::AnalyticsFields{{"k", std::string("v")}});
  // Events sent from here on are dropped, not queued, so just the first three names are recorded.
  // A custom event's number serves as its name, minus sign included.
  Engine::Analytics::SetEnabled(false);
  AnalyticsManager::SendEngineAnalytics("dropped", {});
  AnalyticsManager::SendEngineAnalyticsCustom(1);
  std::vector<std::string> names;
  for (const auto& e : t.analytics().events) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"hud_login", "42", "-7"}));
  ASSERT_EQ(t.analytics().events[0].fields.size(), 1u);
  EXPECT_EQ(t.analytics().events[0].fields[0].first, "level");
  EXPECT_TRUE(t.analytics().events[1].fields.empty());
  EXPECT_EQ(std::get<std::string>(t.analytics().events[2].fields[0].second), "v");
}

}  // namespace
