// The remote analytics and configuration service: completions in a later frame, the file named
// by the build setting, the cache lifetime, dropped events; and the engine analytics switches.
#include "engine/RemoteAnalytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/Analytics.h"
#include "support/TestRuntime.h"

namespace {

// Gives each test its own directory, configuration file path and runtime. A frame advances the
// clock by one second, which is what lets the cache test count minutes in frames. The file does
// not exist until a test calls WriteConfig.
class RemoteAnalyticsTest : public ::testing::Test {
 protected:
  RemoteAnalyticsTest() : t(1.0, Options(configFile_)) {}

  // Static, because the constructor calls it while the runtime member is still being initialised.
  static Engine::RuntimeOptions Options(const std::string& file) {
    Engine::RuntimeOptions o;
    o.settings[std::string(Engine::RemoteAnalytics::kConfigFileSetting)] = file;
    return o;
  }
  // The temporary stream is closed at the end of the statement, so the whole text is in the file
  // before the next call can fetch it. Older content is replaced.
  void WriteConfig(const std::string& text) { std::ofstream(configFile_, std::ios::binary) << text; }
  // Turns a missing key into nullopt, so that a test can tell it from a key whose text is empty.
  std::optional<std::string> Text(const std::string& key) {
    const auto value = Engine::RemoteAnalytics::GetValue(key);
    return value ? std::optional<std::string>(value->stringValue) : std::nullopt;
  }
  // Fetches and activates, running frames until both tasks ended; false when the fetch faulted.
  bool FetchAndActivate(int64_t cacheMinutes) {
    // Each wait is limited to five frames so that a task that does not finish fails the test
    // without hanging it. The frames move the clock as well: one call costs a few seconds of cache
    // lifetime. After a failed fetch nothing is activated.
    auto fetch = Engine::RemoteAnalytics::FetchAsync(cacheMinutes);
    for (int i = 0; i < 5 && !fetch.IsCompleted(); ++i) t.Frames(1);
    if (!fetch.IsCompletedSuccessfully()) return false;
    auto activate = Engine::RemoteAnalytics::ActivateAsync();
    for (int i = 0; i < 5 && !activate.IsCompleted(); ++i) t.Frames(1);
    return activate.IsCompletedSuccessfully();
  }

  // The order of these three matters. The runtime's options are built from configFile_, which is
  // built from dir_, and members are initialised in the order of declaration. Destruction runs the
  // other way, so the runtime ends before the directory object.
  TempDir dir_;
  std::string configFile_ = (dir_.path() / "remote.json").string();
  TestRuntime t;
};

TEST_F(RemoteAnalyticsTest, DependencyCheckCompletesInALaterFrameAndOpensTheEventRoad) {
  // Sent before the application exists, so it is dropped and not queued; the count of two further
  // down depends on that.
  Engine::RemoteAnalytics::LogEvent("early", {});
  auto check = Engine::RemoteAnalytics::CheckAndFixDependenciesAsync();
  EXPECT_FALSE(check.IsCompleted());
  EXPECT_FALSE(Engine::RemoteAnalytics::AppCreated());
  t.Frames(1);
  ASSERT_TRUE(check.IsCompletedSuccessfully());
  EXPECT_EQ(check.Result(), Engine::RemoteDependencyStatus::Available);
  EXPECT_TRUE(Engine::RemoteAnalytics::AppCreated());

  Engine::RemoteAnalytics::LogEvent("a", {{"n", int64_t{3}}, {"d", 0.5}, {"s", std::string("x")}});
  Engine::RemoteAnalytics::LogEvent("b", {});
  const auto& events = t.remoteAnalytics().events;
  ASSERT_EQ(events.size(), 2u) << "the event before the check was dropped";
  EXPECT_EQ(events[0].name, "a");
  EXPECT_EQ(events[0].parameters, (std::vector<Engine::RemoteParameter>{
                                      {"n", int64_t{3}}, {"d", 0.5}, {"s", std::string("x")}}));
  EXPECT_EQ(events[1].name, "b");
}

TEST_F(RemoteAnalyticsTest, AFailedDependencyCheckLeavesNoApplication) {
  Engine::RemoteAnalytics::SetDependencyStatus(Engine::RemoteDependencyStatus::UnavailableMissing);
  auto check = Engine::RemoteAnalytics::CheckAndFixDependenciesAsync();
  t.Frames(1);
  // An unavailable service is an answer and not a fault: the task succeeds, and the status is in
  // its result.
  ASSERT_TRUE(check.IsCompletedSuccessfully());
  EXPECT_EQ(check.Result(), Engine::RemoteDependencyStatus::UnavailableMissing);
  EXPECT_FALSE(Engine::RemoteAnalytics::AppCreated());
  Engine::RemoteAnalytics::LogEvent("a", {});
  EXPECT_TRUE(t.remoteAnalytics().events.empty());
}

TEST_F(RemoteAnalyticsTest, OnlyActivatedValuesAreAnsweredAsTheirText) {
  // "Plain" holds JSON inside a string and is answered unescaped. "Object" is a real object and is
  // answered as compact JSON, without the space after the colon.
  WriteConfig(R"({"Plain": "{\"testActive\":true}", "Object": {"testActive": false}, "Flag": true, "Number": 5})");
  auto fetch = Engine::RemoteAnalytics::FetchAsync(0);
  t.Frames(1);
  ASSERT_TRUE(fetch.IsCompletedSuccessfully());
  EXPECT_EQ(Text("Plain"), std::nullopt) << "fetched, not yet active";
  auto activate = Engine::RemoteAnalytics::ActivateAsync();
  EXPECT_FALSE(activate.IsCompleted());
  t.Frames(1);
  ASSERT_TRUE(activate.IsCompletedSuccessfully());
  EXPECT_TRUE(activate.Result());
  EXPECT_EQ(Text("Plain"), R"({"testActive":true})");
  EXPECT_EQ(Text("Object"), R"({"testActive":false})");
  EXPECT_EQ(Text("Flag"), "true");
  EXPECT_EQ(Text("Number"), "5");
  EXPECT_EQ(Text("Missing"), std::nullopt);
  // The keys come back sorted, not in the order of the file.
  EXPECT_EQ(Engine::RemoteAnalytics::Keys(), (std::vector<std::string>{"Flag", "Number", "Object", "Plain"}));
  EXPECT_TRUE(Engine::RemoteAnalytics::GetValue("Flag")->BooleanValue());
  // The text "5" is not a true value, and asking for it as a boolean gives false without throwing.
  EXPECT_FALSE(Engine::RemoteAnalytics::GetValue("Number")->BooleanValue());
}

TEST_F(RemoteAnalyticsTest, AFetchWithinTheCacheLifetimeKeepsTheEarlierValues) {
  WriteConfig(R"({"K": "one"})");
  ASSERT_TRUE(FetchAndActivate(1));
  WriteConfig(R"({"K": "two"})");
  // Still succeeds: a fetch within the one minute lifetime completes without reading the file, so
  // activation finds the old values again.
  ASSERT_TRUE(FetchAndActivate(1));
  EXPECT_EQ(Text("K"), "one") << "fetched a few seconds ago";
  // At one second a frame this alone uses up the whole lifetime.
  t.Frames(60);
  ASSERT_TRUE(FetchAndActivate(1));
  EXPECT_EQ(Text("K"), "two") << "a minute later the file is read again";
}

TEST_F(RemoteAnalyticsTest, BadConfigurationFilesFaultTheFetchAndKeepTheActiveValues) {
  WriteConfig(R"({"K": "kept"})");
  ASSERT_TRUE(FetchAndActivate(0));
  // An empty file, text that is not JSON, valid JSON whose root is not an object, and an object
  // cut short. The lifetime of 0 makes every fetch read the file anew.
  const char* bad[] = {"", "not json", "[1, 2]", "{\"K\": "};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    WriteConfig(text);
    EXPECT_FALSE(FetchAndActivate(0));
    EXPECT_EQ(Text("K"), "kept");
  }
  std::filesystem::remove(configFile_);
  EXPECT_FALSE(FetchAndActivate(0));
  EXPECT_EQ(Text("K"), "kept");
}

TEST(RemoteAnalyticsSettingTest, WithoutTheBuildSettingTheFetchFaults) {
  // Made without the fixture, so that no configuration file is named in the settings.
  TestRuntime t(1.0);
  auto fetch = Engine::RemoteAnalytics::FetchAsync(0);
  t.Frames(1);
  ASSERT_TRUE(fetch.IsFaulted());
  // Asking a faulted task for its result throws the stored error.
  EXPECT_THROW(fetch.Result(), std::runtime_error);
}

TEST_F(RemoteAnalyticsTest, TokensComeInALaterFrameOrFault) {
  auto token = Engine::RemoteAnalytics::GetInstallationTokenAsync();
  EXPECT_FALSE(token.IsCompleted());
  t.Frames(1);
  ASSERT_TRUE(token.IsCompletedSuccessfully());
  EXPECT_EQ(token.Result().size(), 32u);
  auto again = Engine::RemoteAnalytics::GetInstallationTokenAsync();
  t.Frames(1);
  EXPECT_EQ(again.Result(), token.Result()) << "one installation, one token";
  // One switch covers both identifiers: the token was fetched above, and here the instance id
  // faults.
  Engine::RemoteAnalytics::SetTokensFail(true);
  auto failed = Engine::RemoteAnalytics::GetAppInstanceIdAsync();
  t.Frames(1);
  EXPECT_TRUE(failed.IsFaulted());
}

TEST(EngineAnalyticsSwitchesTest, EventsPassOnlyWhileEnabledAndInitialised) {
  TestRuntime t(1.0);
  // Answers how many events a single call added, so each check stands apart from what was sent
  // before it.
  const auto sent = [&] {
    const size_t before = t.analytics().events.size();
    Engine::Analytics::CustomEvent("probe");
    return t.analytics().events.size() - before;
  };
  EXPECT_EQ(sent(), 1u);
  Engine::Analytics::SetEnabled(false);
  // The order counts. Set after disabling, this leaves the service uninitialised, so enabling it
  // again is not enough and ResumeInitialization is needed. The same call at the end, made while
  // the service is running, changes nothing.
  Engine::Analytics::SetInitializeOnStartup(false);
  EXPECT_EQ(sent(), 0u);
  Engine::Analytics::SetEnabled(true);
  EXPECT_FALSE(Engine::Analytics::initialized());
  EXPECT_EQ(sent(), 0u) << "enabled but not initialised";
  Engine::Analytics::ResumeInitialization();
  EXPECT_EQ(sent(), 1u);
  Engine::Analytics::SetInitializeOnStartup(false);
  EXPECT_TRUE(Engine::Analytics::initialized()) << "an initialised service stays so";
}

}  // namespace
