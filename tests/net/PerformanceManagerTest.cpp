// The performance manager against a metrics peer on 127.0.0.1: who is monitored after a log-in,
// the frame-rate statistics, the record's JSON text, and the sends that a short period, a room
// of level "0" or a missing sample skip. The UTC clock, the frame rate and the heap totals are
// put in by the test.
#include "net/analytics/PerformanceManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "core/GlobalSettingsManager.h"
#include "core/LoadingManager.h"
#include "core/messaging/CoreEventID.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/charts/URLChartData.h"
#include "data/defs/LevelDef.h"
#include "engine/GameObject.h"
#include "engine/MemoryTotals.h"
#include "model/ItemDefs.h"
#include "model/UserInfoMe.h"
#include "net/LoginStatus.h"
#include "net/replies/RoomJoinSuccessMessage.h"
#include "support/FaultHttpServer.h"
#include "support/FrameWaits.h"
#include "support/ScopedTimeZone.h"
#include "support/client/NetHarness.h"

namespace {

using Strings = std::vector<std::string>;

int64_t gPerfUtcTicks = 0;
float gPerfFps = 0;

int64_t PerfClock() { return gPerfUtcTicks; }
float PerfFps() { return gPerfFps; }
Engine::MemorySample PerfMemory() { return {123456789, 987654321}; }

// 2026-03-09 07:05:03 UTC.
const int64_t kLoginTicks = DateTime(2026, 3, 9, 7, 5, 3, 0, DateTimeKind::Utc).Ticks();

class PerformanceManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gPerfUtcTicks = kLoginTicks;
    DateTime::SetUtcClockForTesting(&PerfClock);
    Engine::MemoryTotals::SetQueryForTesting(&PerfMemory);
    PerformanceManager::ResetForTesting();
    PerformanceManager::SetFpsSourceForTesting(&PerfFps);
    loading_ = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
    ItemDefs::Hooks().globalInt = [this](std::string_view id, int32_t fallback) {
      if (id == "33447") return level_;
      if (id == "33448") return 30;
      return fallback;
    };
    ItemDefs::Hooks().globalFloat = [this](std::string_view id, float fallback) {
      return id == "33457" && dataVersion_ ? *dataVersion_ : fallback;
    };
    auto* urls = Engine::GameObject::Create("urls")->AddComponent<URLChartData>();
    urls->SetInstance();
    endpoint_ = std::make_shared<URLDef>();
    endpoint_->defID = "33446";
    urls->CacheDef(endpoint_);
    PointAt(peer_);
    UserInfo::Me::DbUserId = 10;
  }
  void TearDown() override {
    StopManager();
    if (settings_) {
      settings_->DeinitInternal();
      Engine::Object::DestroyImmediate(settings_->gameObject());
      CoreGlobalSettingsManager::ResetStatics();
    }
    loading_->DeinitInternal();
    Engine::Object::DestroyImmediate(loading_->gameObject());
    PerformanceManager::ResetForTesting();
    ItemDefs::ResetHooks();
    Engine::MemoryTotals::SetQueryForTesting(nullptr);
    DateTime::SetUtcClockForTesting(nullptr);
    UserInfo::Me::DbUserId = 0;
  }

  void PointAt(FaultHttpServer& peer) {
    peer.SetDefault(FaultHttpServer::Reply::Ok("ignored"));
    endpoint_->dev = endpoint_->stage = endpoint_->prod = peer.Url("/metrics");
  }
  void UseTier(ServerTier tier) {
    if (!settings_) {
      settings_ = Engine::GameObject::Create("GlobalSettingsManager")->AddComponent<GlobalSettingsManager>();
      settings_->InitInternal();
    }
    settings_->serverTier = tier;
    settings_->currentBuild = "Live";
    settings_->Init();
  }
  // Off production unless the test chose a tier first.
  void StartManager() {
    if (!settings_) UseTier(ServerTier::DEV);
    manager_ = Engine::GameObject::Create("PerformanceManager")->AddComponent<PerformanceManager>();
    manager_->InitInternal();
    manager_->MStart();
  }
  void StopManager() {
    if (!manager_) return;
    manager_->MOnDestroy();
    manager_->DeinitInternal();
    Engine::Object::DestroyImmediate(manager_->gameObject());
    manager_ = nullptr;
  }
  static void LogIn() { CoreMessageManager::SendMessageOld("OnLogin", {"status", LoginStatus::Success}); }
  static void Advance(double seconds) { gPerfUtcTicks += static_cast<int64_t>(seconds * 10'000'000); }
  void Frames(std::initializer_list<float> rates) {
    for (const float rate : rates) {
      gPerfFps = rate;
      manager_->MUpdate();
    }
  }
  static void JoinRoom(const std::string& levelId) {
    auto level = std::make_shared<LevelDef>();
    level->defID = levelId;
    CoreMessageManager::SendMessage("Network.rj.success", RoomJoinSuccessMessage(level, "", "", nullptr));
  }
  // Bodies received by the peer once `count` requests arrived (or the wait ran out).
  Strings Bodies(size_t count) { return BodiesOf(peer_, count); }
  Strings BodiesOf(FaultHttpServer& peer, size_t count) {
    RunFramesUntil(net_.t(), [&] { return peer.RequestCount() >= count; }, {.advancePerFrame = 0.25});
    Strings bodies;
    for (const auto& request : peer.Requests()) bodies.push_back(request.body);
    return bodies;
  }
  // The record as sent, with this run's session id.
  static std::string Record(const std::string& middle) {
    return R"({"dv":"2.0","b":{"v":"Live","t":1},)" + middle + R"(,"de":{"os":"Android OS 13 / API-33","t":"Headless","p":2},"s":")" +
           PerformanceManager::SessionId() + "\",";
  }

  TestSupport::NetHarness net_;
  FaultHttpServer peer_;
  LoadingManager* loading_ = nullptr;
  GlobalSettingsManager* settings_ = nullptr;
  PerformanceManager* manager_ = nullptr;
  std::shared_ptr<URLDef> endpoint_;
  int32_t level_ = 1;
  std::optional<float> dataVersion_ = 2.0f;
};

TEST_F(PerformanceManagerTest, SamplesRoundHalvesToEvenAndGiveIntegerStatistics) {
  struct Case {
    std::vector<float> rates;
    int32_t average, minimum, maximum;
  };
  const std::vector<Case> cases{
      {{30, 60, 45}, 45, 30, 60},
      {{30, 31}, 30, 30, 31},
      {{59.5f}, 60, 60, 60},
      {{58.5f}, 58, 58, 58},
      {{0.5f, 1.5f}, 1, 0, 2},
      {{}, -1, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.rates));
    PerformanceManager::StartPeriod(DateTime());
    for (const float rate : c.rates) PerformanceManager::AddFpsSample(rate);
    EXPECT_EQ(PerformanceManager::AverageFps(), c.average);
    EXPECT_EQ(PerformanceManager::MinFps(), c.minimum);
    EXPECT_EQ(PerformanceManager::MaxFps(), c.maximum);
  }
}

TEST_F(PerformanceManagerTest, ALogInMonitorsTheLevelsShareOnProductionAndEveryoneElsewhere) {
  struct Case {
    ServerTier tier;
    int32_t level, userId;
    bool monitored;
  };
  const std::vector<Case> cases{
      {ServerTier::PROD, 4, 10, false}, {ServerTier::STAGE, 4, 10, true}, {ServerTier::DEV, 4, 10, true},
      {ServerTier::PROD, 4, 12, true},  {ServerTier::PROD, 1, 7, true},   {ServerTier::PROD, 0, 12, false},
      {ServerTier::PROD, -2, 12, false}, {ServerTier::STAGE, 0, 12, true},
  };
  StartManager();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.tier)) + " level " + std::to_string(c.level) + " user " +
                 std::to_string(c.userId));
    UseTier(c.tier);
    manager_->monitoringLevel = static_cast<PerformanceMonitoringLevel>(c.level);
    UserInfo::Me::DbUserId = c.userId;
    LogIn();
    EXPECT_EQ(PerformanceManager::DoMonitor(), c.monitored);
  }
  EXPECT_EQ(net_.t().log().Count("Performance monitoring level 0 is below 1; no player is monitored on production"),
            1u)
      << "logged once per run";
  UseTier(ServerTier::PROD);
  manager_->monitoringLevel = PerformanceMonitoringLevel::Four;
  UserInfo::Me::DbUserId = 12;
  LogIn();
  ASSERT_TRUE(PerformanceManager::DoMonitor());
  CoreMessageManager::SendMessageOld("OnLogin", {"status", static_cast<LoginStatus>(-3)});
  EXPECT_TRUE(PerformanceManager::DoMonitor()) << "a failed log-in decides nothing";
}

TEST_F(PerformanceManagerTest, WithoutAnEndpointForTheTierNobodyIsMonitored) {
  endpoint_->dev.clear();
  StartManager();
  LogIn();
  LogIn();
  EXPECT_FALSE(PerformanceManager::DoMonitor());
  EXPECT_EQ(net_.t().log().Count("No performance metrics endpoint for this server tier; metrics are off"), 1u);
}

TEST_F(PerformanceManagerTest, ARoomJoinSendsThePeriodUnderTheJoinedRoomInUtcWhateverTheTimeZone) {
  UseTier(ServerTier::STAGE);
  for (const char* zone : {"UTC", "America/St_Johns"}) {
    SCOPED_TRACE(zone);
    TestSupport::ScopedTimeZone tz(zone);
    FaultHttpServer peer;
    PointAt(peer);
    StopManager();
    PerformanceManager::ResetForTesting();
    PerformanceManager::SetFpsSourceForTesting(&PerfFps);
    gPerfUtcTicks = kLoginTicks;
    StartManager();
    LogIn();
    Frames({30, 60, 45});
    Advance(2.5);  // rounds to 2
    JoinRoom("1446");
    const Strings bodies = BodiesOf(peer, 1);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0], Record(R"("d":2,"e":[])") + R"("f":{"a":45,"m":30,"x":60},"r":"1446","u":10,)"
                                                       R"("me":{"us":1234,"h":9876},"t":"2026-03-09 7:05:03"})");
    EXPECT_EQ(peer.Requests()[0].method, "GET");
    EXPECT_EQ(peer.Requests()[0].path, "/metrics");
  }
  EXPECT_TRUE(std::regex_match(PerformanceManager::SessionId(),
                               std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")));
}

TEST_F(PerformanceManagerTest, AResetRightAfterLogInKeepsItsEventForTheNextRecord) {
  StartManager();
  LogIn();
  Frames({40});
  Advance(0.4);
  CoreMessageManager::SendMessage(CoreEventID::CoreReset);
  Advance(2.0);
  Frames({50});
  JoinRoom("700");
  const Strings bodies = Bodies(1);
  ASSERT_EQ(bodies.size(), 1u) << "the reset's period rounded to 0 s and sent nothing";
  EXPECT_EQ(bodies[0], Record(R"("d":2,"e":[{"t":0,"o":400}])") + R"("f":{"a":45,"m":40,"x":50},"r":"700","u":10,)"
                                                                  R"("me":{"us":1234,"h":9876},"t":"2026-03-09 7:05:03"})");
}

TEST_F(PerformanceManagerTest, RegularSendsCarryTheRoomSoFarAndARoomOfLevelZeroHoldsThemBack) {
  dataVersion_.reset();
  StartManager();
  EXPECT_EQ(manager_->dataVersion, "0.0");
  LogIn();
  Frames({20});
  Advance(30.0);
  const Strings first = Bodies(1);
  ASSERT_EQ(first.size(), 1u) << "the routine's send after 30 s";
  EXPECT_NE(first[0].find(R"("r":"-1")"), std::string::npos) << first[0];
  EXPECT_NE(first[0].find(R"("dv":"0.0")"), std::string::npos) << first[0];
  EXPECT_NE(first[0].find(R"("d":30,)"), std::string::npos) << first[0];

  Frames({20});
  Advance(3.0);
  JoinRoom("0");
  Frames({70});
  Advance(30.0);
  RunFramesUntil(net_.t(), [] { return false; }, {.realLimit = std::chrono::milliseconds(300), .advancePerFrame = 0.25, .maxFrames = 200});
  EXPECT_EQ(peer_.RequestCount(), 1u) << "nothing is sent from a room of level 0";
  Advance(1.0);
  JoinRoom("1446");
  const Strings all = Bodies(2);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_NE(all[1].find(R"("d":34,"e":[])"), std::string::npos) << all[1];
  EXPECT_NE(all[1].find(R"("f":{"a":45,"m":20,"x":70},"r":"1446")"), std::string::npos)
      << "the held period keeps its samples: " << all[1];
}

TEST_F(PerformanceManagerTest, APeriodWithoutSamplesIsNotSent) {
  StartManager();
  LogIn();
  Advance(5.0);
  JoinRoom("700");
  Frames({33});
  Advance(1.0);
  JoinRoom("701");
  const Strings bodies = Bodies(1);
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_NE(bodies[0].find(R"("d":6,)"), std::string::npos) << bodies[0];
  EXPECT_NE(bodies[0].find(R"("r":"701")"), std::string::npos) << bodies[0];
}

}  // namespace
