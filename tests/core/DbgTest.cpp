#include <gtest/gtest.h>

#include <regex>

#include "CoreTestSupport.h"
#include "core/logging/Dbg.h"
#include "engine/PlayerPrefs.h"

using namespace coretest;

namespace {

class FakeCoreMessageManager : public CoreManagerBase<FakeCoreMessageManager> {
  KVRT_TYPE(FakeCoreMessageManager, CoreManagerBase<FakeCoreMessageManager>, "CoreMessageManager")
};
class FakeMessageManager : public FakeCoreMessageManager {
  KVRT_TYPE(FakeMessageManager, FakeCoreMessageManager, "MessageManager")
};

std::string LastMessage(TestRuntime& t) { return t.log().Lines().empty() ? "" : t.log().Lines().back().message; }

}  // namespace

class DbgTest : public ::testing::Test {
 protected:
  FreshStatics fresh_;
  TestRuntime t;
};

TEST_F(DbgTest, VerbosityIsStoredPerManagerBaseClass) {
  EXPECT_EQ(Dbg::MParentType<FakeMessageManager>().name, "CoreMessageManager");
  EXPECT_EQ(Dbg::MParentType<FakeCoreMessageManager>().name, "CoreMessageManager");
  EXPECT_FALSE(Dbg::MIsVerbose<FakeMessageManager>());
  Engine::PlayerPrefs::SetInt("DebugVerbose_CoreMessageManager", 1);
  EXPECT_TRUE(Dbg::MIsVerbose<FakeMessageManager>());
  EXPECT_TRUE(Dbg::MIsVerbose<FakeCoreMessageManager>());
  Engine::PlayerPrefs::SetInt("DebugVerbose_CoreMessageManager", 2);
  EXPECT_FALSE(Dbg::MIsVerbose<FakeCoreMessageManager>());
  Dbg::MSetVerbose<FakeMessageManager>(true);
  EXPECT_EQ(Engine::PlayerPrefs::GetInt("DebugVerbose_CoreMessageManager"), 1);
  Dbg::MSetVerbose<FakeMessageManager>(false);
  EXPECT_EQ(Engine::PlayerPrefs::GetInt("DebugVerbose_CoreMessageManager"), 0);
}

TEST_F(DbgTest, TypedLineForms) {
  Dbg::MLogError<FakeCoreMessageManager>("text");
  EXPECT_EQ(LastMessage(t), "# CoreMessage# text");
  EXPECT_EQ(t.log().Lines().back().level, Engine::LogLevel::Error);

  const size_t before = t.log().Lines().size();
  Dbg::MLog<FakeMessageManager>("quiet");
  EXPECT_EQ(t.log().Lines().size(), before);
  Dbg::MSetVerbose<FakeMessageManager>(true);
  Dbg::MLog<FakeMessageManager>("loud");
  EXPECT_EQ(LastMessage(t), "# Message# loud");
  EXPECT_EQ(t.log().Lines().back().level, Engine::LogLevel::Info);
}

TEST_F(DbgTest, PersonFilterLogsAsTheFormsWithoutIt) {
  Engine::GameObject* context = Engine::GameObject::Create("Ctx");
  Dbg::LogError("a", EDebugPerson::ALL);
  Dbg::LogError("b", EDebugPerson::ALL, context);
  Dbg::LogError("c", context, EDebugPerson::ALL);
  Dbg::LogException(std::runtime_error("d"), EDebugPerson::ALL);
  DBG_LOG("e", EDebugPerson::ALL);
  DBG_LOG_WARNING("f", EDebugPerson::ALL);
  const auto& lines = t.log().Lines();
  ASSERT_GE(lines.size(), 6u);
  const size_t n = lines.size();
  EXPECT_EQ(lines[n - 6].message, "a");
  EXPECT_EQ(lines[n - 6].level, Engine::LogLevel::Error);
  EXPECT_EQ(lines[n - 5].context, context);
  EXPECT_EQ(lines[n - 4].context, context);
  EXPECT_EQ(lines[n - 3].level, Engine::LogLevel::Exception);
  EXPECT_EQ(lines[n - 3].message, "d");
  EXPECT_EQ(lines[n - 2].level, Engine::LogLevel::Info);
  EXPECT_EQ(lines[n - 1].level, Engine::LogLevel::Warning);
}

TEST_F(DbgTest, InformationWithContextWritesNothing) {
  const size_t before = t.log().Lines().size();
  DBG_LOG("hidden", static_cast<const Engine::Object*>(nullptr));
  EXPECT_EQ(t.log().Lines().size(), before);
}

TEST_F(DbgTest, LogWithTimePrefixesTheTimeOfDay) {
  DBG_LOG_WITH_TIME("tick");
  const std::regex form(R"(^([0-9]|1[0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9](\.[0-9]{0,6}[1-9])? - tick$)");
  EXPECT_TRUE(std::regex_match(LastMessage(t), form)) << LastMessage(t);
}

TEST_F(DbgTest, ReportsGoToAnalytics) {
  Dbg::Report("bad thing");
  Dbg::ReportBundleError("/levels/forest/");
  Dbg::ReportToTattle("player", "42");
  EXPECT_EQ(t.log().Count("bad thing", Engine::LogLevel::Error), 1u);
  EXPECT_FALSE(t.log().Contains("/levels/forest/"));
  const auto& events = t.analytics().events;
  ASSERT_EQ(events.size(), 3u);
  struct Expected {
    const char* name;
    const char* field;
    const char* value;
  };
  const Expected expected[] = {{"LogError", "error", "bad thing"},
                               {"BundleError", "bundleID", "/levels/forest/"},
                               {"TattleReport", "player", "42"}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(events[i].name, expected[i].name);
    ASSERT_EQ(events[i].fields.size(), 1u);
    EXPECT_EQ(events[i].fields[0].first, expected[i].field);
    EXPECT_EQ(std::get<std::string>(events[i].fields[0].second), expected[i].value);
  }
  EXPECT_TRUE(Dbg::isDebugBuild());
}
