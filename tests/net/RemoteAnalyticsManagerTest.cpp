// The remote analytics manager: the common parameters and ids of every event, log-once marks in
// the stored settings, window events, remote A/B settings from a configuration file, and the
// log-in and log-out events.
#include "net/analytics/RemoteAnalyticsManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/messaging/CoreMessageManager.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "model/UserInfoMe.h"
#include "net/LoginStatus.h"
#include "net/analytics/RemoteTestSetting.h"
#include "core/messaging/EventID.h"
#include "net/replies/NetworkEventID.h"
#include "support/RemoteEventParams.h"
#include "support/client/NetHarness.h"

namespace {

using TestSupport::RemoteParamNames;
using TestSupport::RemoteText;

// The file name goes in through the runtime options, so the setting is present from the moment the
// runtime starts. The file itself need not exist yet at that point.
Engine::RuntimeOptions WithRemoteConfig(const std::string& file) {
  Engine::RuntimeOptions o;
  o.settings[std::string(Engine::RemoteAnalytics::kConfigFileSetting)] = file;
  return o;
}

// Runs the component's start-up calls by hand in a fixed order, InitInternal before MStart. On
// return the manager may still be waiting for its dependency check, so callers step some frames
// before they rely on it.
RemoteAnalyticsManager* StartRemoteAnalytics() {
  auto* manager = Engine::GameObject::Create("RemoteAnalyticsManager")->AddComponent<RemoteAnalyticsManager>();
  manager->InitInternal();
  manager->MStart();
  return manager;
}

// Mirrors the start in reverse: MOnDestroy, then DeinitInternal, and the game object goes last
// because both calls still need the component. The pointer is taken by reference and set to null,
// so a second call, such as the one in the fixture's destructor, does nothing.
void StopRemoteAnalytics(RemoteAnalyticsManager*& manager) {
  if (!manager) return;
  manager->MOnDestroy();
  manager->DeinitInternal();
  Engine::Object::DestroyImmediate(manager->gameObject());
  manager = nullptr;
}

// Each test begins with a manager that has already read the configuration file and can log events.
// Tests of a different start, such as a failed dependency check, use the plain suite further down
// instead.
class RemoteAnalyticsManagerTest : public ::testing::Test {
 protected:
  // The harness receives file_ while the members are being initialised, which works because file_
  // is declared before net_. The 0.25 is the frame step in seconds that the duration test counts
  // with.
  RemoteAnalyticsManagerTest() : net_(true, 0.25, TestSupport::NetHarness::Server::Recording, WithRemoteConfig(file_)) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the manager starts. FirstMission is a nested object while the other entries are
    // strings holding JSON text, so both forms are covered.
    std::ofstream(file_) << R"({
      "FirstMission": {"testActive": true, "testType": "toggle_ui", "windowName": "UI_Window_Missions", "testData": "7"},
      "Inactive": "{}",
      "Broken": "{\"testActive\": tru",
      "Blank": "  \n ",
      "Listed": "[true]"
    })";
    // The id is static and outlives the fixture, so the destructor clears it again to keep it out
    // of other tests.
    UserInfo::Me::UUID = "uuid-1";
    manager_ = StartRemoteAnalytics();
    net_.t().Frames(4);  // dependency check, fetch, activation
  }
  // The manager is stopped in the body, while net_ and its runtime are still alive; the members
  // are destroyed only after the body ends.
  ~RemoteAnalyticsManagerTest() override {
    StopRemoteAnalytics(manager_);
    UserInfo::Me::UUID.clear();
    std::filesystem::remove(file_);
  }
  // Returns the recorder's own list, so events logged later show up in it. An element reference
  // should be taken only after the last event of a test, because growth can move the elements.
  const std::vector<Engine::RemoteAnalyticsEvent>& Events() { return net_.t().remoteAnalytics().events; }
  std::vector<std::string> EventNames() {
    std::vector<std::string> names;
    for (const auto& e : Events()) names.push_back(e.name);
    return names;
  }

  // The declaration order matters: file_ is built from dir_, and net_ is built from file_.
  // Reordering these members would hand an unbuilt string to the harness.
  TempDir dir_;
  std::string file_ = (dir_.path() / "remote.json").string();
  TestSupport::NetHarness net_;
  RemoteAnalyticsManager* manager_ = nullptr;
};

// Four events cover the combinations: one without ids, two that ask for ids while the session id
// is 0, and one that asks after it becomes 42. The early ones are still sent, just without ids,
// and only the non-silent one writes a log line.
TEST_F(RemoteAnalyticsManagerTest, EventsBeginWithTheCommonParametersAndIdsOnlyAfterTheLogIn) {
  ASSERT_TRUE(manager_->sdkInitialized());
  RemoteAnalyticsManager::LogEvent("plain", false, {{"k", int64_t{4}}});
  NetworkManager::SetSessionID(0);
  RemoteAnalyticsManager::LogEventWithUUID("early", false, {{"k", 1.5}});
  EXPECT_EQ(net_.t().log().Count("Remote analytics event early with ids logged before the log-in"), 1u);
  RemoteAnalyticsManager::LogEventWithUUIDSilent("early_silent");
  NetworkManager::SetSessionID(42);
  RemoteAnalyticsManager::LogEventWithUUID("late", false, {{"k", std::string("v")}});

  ASSERT_EQ(Events().size(), 4u);
  const std::vector<std::string> common = {"timestamp", "app_version", "device_type", "os_version"};
  // Builds the expected names in sending order, the four common ones first. For example,
  // with({"k"}) gives timestamp, app_version, device_type, os_version, k.
  const auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> all = common;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  // The UUID is already set here, yet LogEvent does not add it; only the WithUUID calls do.
  EXPECT_EQ(RemoteParamNames(Events()[0]), with({"k"}));
  EXPECT_EQ(RemoteParamNames(Events()[1]), with({"k"}));
  EXPECT_EQ(RemoteParamNames(Events()[2]), common);
  // The ids sit between the common parameters and the event's own, so k comes last.
  EXPECT_EQ(RemoteParamNames(Events()[3]), with({"uuid", "session_id", "k"}));
  EXPECT_EQ(net_.t().log().Count("early_silent"), 0u);

  const auto& late = Events()[3];
  EXPECT_EQ(RemoteText(late, "app_version"), "1.0");
  EXPECT_EQ(RemoteText(late, "device_type"), "Handheld");
  EXPECT_EQ(RemoteText(late, "os_version"), "Android OS 13 / API-33");
  EXPECT_EQ(RemoteText(late, "uuid"), "uuid-1");
  // std::get throws if the parameter holds another type, so this also checks that the session id
  // is sent as an integer and not as text.
  EXPECT_EQ(std::get<int64_t>(*TestSupport::RemoteParam(late, "session_id")), 42);
  EXPECT_GT(std::get<int64_t>(*TestSupport::RemoteParam(late, "timestamp")), 1700000000);
  EXPECT_FALSE(net_.t().log().Contains("uuid-1")) << "ids are never logged";
}

TEST_F(RemoteAnalyticsManagerTest, WindowEventsCarryTheNameAndTheOpenDuration) {
  RemoteAnalyticsManager::LogWindowOpened("UI_Window_A");
  // Six frames of 0.25 s make 1.5 s. Both numbers are exact in binary, which is why the durations
  // below can be compared with == instead of a tolerance.
  net_.t().Frames(6);  // 1.5 s
  RemoteAnalyticsManager::LogWindowClosed("UI_Window_A");
  // The first close uses up the opening time, so this second one has nothing to measure from and
  // reports -1, just like a window that was never opened. The event is still sent in both cases.
  RemoteAnalyticsManager::LogWindowClosed("UI_Window_A");
  RemoteAnalyticsManager::LogWindowClosed("UI_Window_Never");
  ASSERT_EQ(EventNames(), (std::vector<std::string>{"window_opened", "window_closed", "window_closed", "window_closed"}));
  EXPECT_EQ(RemoteText(Events()[0], "window_name"), "UI_Window_A");
  const std::vector<std::pair<std::string, double>> closed = {
      {RemoteText(Events()[1], "window_name"), std::get<double>(*TestSupport::RemoteParam(Events()[1], "duration"))},
      {RemoteText(Events()[2], "window_name"), std::get<double>(*TestSupport::RemoteParam(Events()[2], "duration"))},
      {RemoteText(Events()[3], "window_name"), std::get<double>(*TestSupport::RemoteParam(Events()[3], "duration"))},
  };
  EXPECT_EQ(closed, (std::vector<std::pair<std::string, double>>{
                        {"UI_Window_A", 1.5}, {"UI_Window_A", -1.0}, {"UI_Window_Never", -1.0}}));
}

TEST_F(RemoteAnalyticsManagerTest, RemoteSettingsAnswerTrueOnlyForAnActiveRecord) {
  ASSERT_TRUE(RemoteAnalyticsManager::RemoteConfigInitialized());
  RemoteTestSetting setting;
  ASSERT_TRUE(RemoteAnalyticsManager::GetRemoteConfigSetting("FirstMission", setting));
  EXPECT_EQ(setting.testType, "toggle_ui");
  EXPECT_EQ(setting.windowName, "UI_Window_Missions");
  EXPECT_EQ(setting.testData, "7");

  // An inactive, blank or absent entry is an ordinary "no" and logs nothing. Only text that cannot
  // be read as an object, here a cut-off one and an array, logs an error naming its key.
  struct Case {
    const char* key;
    const char* error;  // the logged parse error, or none
  } cases[] = {
      {"Inactive", nullptr},
      {"Blank", nullptr},
      {"Missing", nullptr},
      {"Broken", "Unable to parse remote config setting for key [$Broken]! Error: "},
      {"Listed", "Unable to parse remote config setting for key [$Listed]! Error: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Dirties the record before each call, so the empty value afterwards proves the call cleared
    // it even when it answers false.
    setting.testType = "left over";
    EXPECT_FALSE(RemoteAnalyticsManager::GetRemoteConfigSetting(c.key, setting));
    EXPECT_EQ(setting.testType, "") << "the record is cleared first";
    if (c.error) {
      EXPECT_EQ(net_.t().log().Count(c.error), 1u);
    }
  }
  // The log is not cleared between cases, so the total of 2 shows that the three cases without an
  // expected error stayed silent.
  EXPECT_EQ(net_.t().log().Count("Unable to parse remote config setting"), 2u);
}

// After the refused log-in, the sequence is log-in, log-out, log-in, lost connection, log-out. It
// yields three events: the second log-in is logged again, while the lost connection and the second
// log-out add nothing.
TEST_F(RemoteAnalyticsManagerTest, LogInLogsOnceEachTimeAndLogOutOnlyTheFirstTime) {
  // A session id other than 0 is needed for uuid and session_id to appear in the parameter list
  // checked at the end.
  NetworkManager::SetSessionID(9);
  CoreMessageManager::SendMessageOld(EventID::OnLogin, {"status", LoginStatus::Error_Connection});
  EXPECT_TRUE(Events().empty()) << "a failed log-in logs nothing";
  CoreMessageManager::SendMessageOld(EventID::OnLogin, {"status", LoginStatus::Success});
  CoreMessageManager::SendMessage(NetworkEventID::OnSfsLogout);
  CoreMessageManager::SendMessageOld(EventID::OnLogin, {"status", LoginStatus::Success});
  CoreMessageManager::SendMessage(NetworkEventID::OnSfsConnectionLost);
  CoreMessageManager::SendMessage(NetworkEventID::OnSfsLogout);
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"login_completed", "logout_completed", "login_completed"}));
  EXPECT_EQ(RemoteParamNames(Events()[0]), (std::vector<std::string>{"timestamp", "app_version", "device_type",
                                                                     "os_version", "uuid", "session_id",
                                                                     "player_username"}));
}

// No frame is stepped between the start and the checks, so readiness has to come from the state
// left by the first start in the same runtime. The new manager goes back into manager_ so that the
// destructor stops it.
TEST_F(RemoteAnalyticsManagerTest, ASecondStartInTheSameRunIsReadyAtOnce) {
  StopRemoteAnalytics(manager_);
  manager_ = StartRemoteAnalytics();
  EXPECT_TRUE(manager_->sdkInitialized());
  EXPECT_TRUE(RemoteAnalyticsManager::RemoteConfigInitialized());
  RemoteAnalyticsManager::LogEvent("now");
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"now"}));
}

TEST(RemoteAnalyticsManagerStartTest, AFailedDependencyCheckDropsEventsAndAnswersNoSetting) {
  TestSupport::NetHarness net;
  // Has to be set before the manager starts, since the check's outcome is taken up during the
  // frames that follow.
  Engine::RemoteAnalytics::SetDependencyStatus(Engine::RemoteDependencyStatus::UnavailableDisabled);
  RemoteAnalyticsManager* manager = StartRemoteAnalytics();
  net.t().Frames(4);
  EXPECT_EQ(net.t().log().Count("Could not resolve all remote analytics dependencies: UnavailableDisabled"), 1u);
  RemoteAnalyticsManager::LogEvent("dropped");
  RemoteTestSetting setting;
  EXPECT_FALSE(RemoteAnalyticsManager::GetRemoteConfigSetting("FirstMission", setting));
  EXPECT_TRUE(net.t().remoteAnalytics().events.empty());
  StopRemoteAnalytics(manager);
}

// The mark is kept in the stored settings under the event's own name. The test follows it through
// three stages: no manager at all, a running manager, and a new run of the same runtime.
TEST(RemoteAnalyticsManagerStartTest, ALogOnceEventIsLoggedOncePerDeviceAcrossRestarts) {
  TestRuntime t(0.25);
  RemoteAnalyticsManager::LogEvent("tutorial_started", true);
  EXPECT_EQ(Engine::PlayerPrefs::GetInt("tutorial_started"), 1) << "marked even though dropped";
  // Removes the mark left by the dropped event; otherwise the first event below would count as
  // already logged.
  Engine::PlayerPrefs::DeleteKey("tutorial_started");

  RemoteAnalyticsManager* manager = StartRemoteAnalytics();
  t.Frames(2);
  RemoteAnalyticsManager::LogEvent("tutorial_started", true);
  RemoteAnalyticsManager::LogEvent("tutorial_started", true);
  EXPECT_EQ(t.remoteAnalytics().events.size(), 1u);
  StopRemoteAnalytics(manager);
  // Quit followed by Restart stands for leaving and reopening the app. The stored mark has to
  // survive this for the next check to hold.
  t.rt().Quit(0);
  t.Restart();

  manager = StartRemoteAnalytics();
  t.Frames(2);
  ASSERT_TRUE(manager->sdkInitialized());
  RemoteAnalyticsManager::LogEvent("tutorial_started", true);
  RemoteAnalyticsManager::LogEvent("tutorial_completed", true);
  // The recorder keeps its list across the restart: one tutorial_started from the first run plus
  // tutorial_completed make 2. The repeated tutorial_started adds nothing.
  ASSERT_EQ(t.remoteAnalytics().events.size(), 2u);
  EXPECT_EQ(t.remoteAnalytics().events[1].name, "tutorial_completed");
  StopRemoteAnalytics(manager);
}

// A member of the wrong type, such as "yes" for testActive, leaves its default and the parse still
// succeeds; unknown members are ignored. Only text that is not a complete object fails, and that
// includes an empty text.
TEST(RemoteTestSettingTest, ReadsMembersByNameAndRefusesTextsThatAreNoObject) {
  struct Case {
    const char* json;
    bool parsed;
    bool active;
    const char* testData;
  } cases[] = {
      {"{}", true, false, ""},
      {R"({"testActive": true, "testData": "x", "other": 1})", true, true, "x"},
      {R"({"testActive": "yes"})", true, false, ""},
      {"[]", false, false, ""},
      {"{", false, false, ""},
      {"", false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    RemoteTestSetting s;
    // The stale value must disappear in every case, including the failing ones, so a caller never
    // sees data from an earlier parse.
    s.testData = "stale";
    std::string error;
    EXPECT_EQ(RemoteTestSetting::Parse(c.json, s, error), c.parsed);
    EXPECT_EQ(error.empty(), c.parsed);
    EXPECT_EQ(s.testActive, c.active);
    EXPECT_EQ(s.testData, c.testData);
  }
}

}  // namespace
