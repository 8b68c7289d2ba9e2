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
}

TEST_F(DbgTest, PersonFilterLogsAsTheFormsWithoutIt) {
  Engine::GameObject* context = Engine::GameObject::Create("Ctx");
  Dbg::LogError("a", EDebugPerson::ALL);
  Dbg::LogError("b", EDebugPerson::ALL, context);
  Dbg::LogError("c", context, EDebugPerson::ALL);
  Dbg::LogException(std::runtime_error("d"), EDebugPerson::ALL);
  const auto& lines = t.log().Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].message, "a");
  EXPECT_EQ(lines[0].level, Engine::LogLevel::Error);
  EXPECT_EQ(lines[1].context, context);
  EXPECT_EQ(lines[2].context, context);
  EXPECT_EQ(lines[3].level, Engine::LogLevel::Exception);
  EXPECT_EQ(lines[3].message, "d");
}

#ifndef KVRT_RELEASE_LOG

TEST_F(DbgTest, DevelopmentLines) {
  DBG_LOG("e", EDebugPerson::ALL);
  DBG_LOG_WARNING("f", EDebugPerson::ALL);
  DBG_LOG("hidden", static_cast<const Engine::Object*>(nullptr));  // the context form writes nothing
  DBG_MLOG(FakeMessageManager, "quiet");
  Dbg::MSetVerbose<FakeMessageManager>(true);
  DBG_MLOG(FakeMessageManager, "loud");
  const auto& lines = t.log().Lines();
  ASSERT_EQ(lines.size(), 3u) << t.log().Dump();
  EXPECT_EQ(lines[0].level, Engine::LogLevel::Info);
  EXPECT_EQ(lines[1].level, Engine::LogLevel::Warning);
  EXPECT_EQ(lines[2].message, "# Message# loud");
  EXPECT_EQ(lines[2].level, Engine::LogLevel::Info);
}

TEST_F(DbgTest, LogWithTimePrefixesTheTimeOfDay) {
  DBG_LOG_WITH_TIME("tick");
  const std::regex form(R"(^([0-9]|1[0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9](\.[0-9]{0,6}[1-9])? - tick$)");
  EXPECT_TRUE(std::regex_match(LastMessage(t), form)) << LastMessage(t);
}

#endif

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
#ifdef KVRT_RELEASE_LOG
  EXPECT_FALSE(Dbg::isDebugBuild());
#else
  EXPECT_TRUE(Dbg::isDebugBuild());
#endif
}
