/*
 * Checks the logging helpers by what they leave behind in the test runtime: log lines with level
 * and context, analytics events, stored preferences, a break counter and the lines drawn in a
 * frame. The fixture gives each test its own runtime, so counts and indexes start from an empty
 * log. The tests of the development macros are built only without KVRT_RELEASE_LOG, and the report
 * test expects a different debug-build answer in each of the two modes.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "CoreTestSupport.h"
#include "core/logging/Dbg.h"
#include "engine/PlayerPrefs.h"

using namespace coretest;

namespace {

// Stands directly on CoreManagerBase, so its registered name, not that of the class derived from
// it, completes the preference key "DebugVerbose_CoreMessageManager".
class FakeCoreMessageManager : public CoreManagerBase<FakeCoreMessageManager> {
  KVRT_TYPE(FakeCoreMessageManager, CoreManagerBase<FakeCoreMessageManager>, "CoreMessageManager")
};
class FakeMessageManager : public FakeCoreMessageManager {
  KVRT_TYPE(FakeMessageManager, FakeCoreMessageManager, "MessageManager")
};

// Answers an empty string for an empty log, so a missing line fails the comparison instead of
// calling back() on an empty list.
std::string LastMessage(TestRuntime& t) { return t.log().Lines().empty() ? "" : t.log().Lines().back().message; }

}  // namespace

class DbgTest : public ::testing::Test {
 protected:
  // Declared before the runtime, so it is constructed first and destroyed last.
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
  // Being non-zero is not enough: 1 turned the switch on, but 2 reads as off.
  Engine::PlayerPrefs::SetInt("DebugVerbose_CoreMessageManager", 2);
  EXPECT_FALSE(Dbg::MIsVerbose<FakeCoreMessageManager>());
  Dbg::MSetVerbose<FakeMessageManager>(true);
  EXPECT_EQ(Engine::PlayerPrefs::GetInt("DebugVerbose_CoreMessageManager"), 1);
  Dbg::MSetVerbose<FakeMessageManager>(false);
  EXPECT_EQ(Engine::PlayerPrefs::GetInt("DebugVerbose_CoreMessageManager"), 0);
}

TEST_F(DbgTest, TypedLineForms) {
  Dbg::MLogError<FakeCoreMessageManager>("text");
  // The tag is the registered name without its "Manager" ending: CoreMessageManager becomes "#
  // CoreMessage# ".
  EXPECT_EQ(LastMessage(t), "# CoreMessage# text");
  EXPECT_EQ(t.log().Lines().back().level, Engine::LogLevel::Error);
}

TEST_F(DbgTest, PersonFilterLogsAsTheFormsWithoutIt) {
  Engine::GameObject* context = Engine::GameObject::Create("Ctx");
  Dbg::LogError("a", EDebugPerson::ALL);
  Dbg::LogError("b", EDebugPerson::ALL, context);
  // Context and person are accepted in either order, and both lines must carry the same object.
  Dbg::LogError("c", context, EDebugPerson::ALL);
  Dbg::LogException(std::runtime_error("d"), EDebugPerson::ALL);
  const auto& lines = t.log().Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].message, "a");
  EXPECT_EQ(lines[0].level, Engine::LogLevel::Error);
  EXPECT_EQ(lines[1].context, context);
  EXPECT_EQ(lines[2].context, context);
  EXPECT_EQ(lines[3].level, Engine::LogLevel::Exception);
  EXPECT_EQ(lines[3].message, "std::runtime_error: d");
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
  // Five macro calls leave three lines: "hidden" is never written and "quiet" comes before the
  // switch is turned on.
  ASSERT_EQ(lines.size(), 3u) << t.log().Dump();
  EXPECT_EQ(lines[0].level, Engine::LogLevel::Info);
  EXPECT_EQ(lines[1].level, Engine::LogLevel::Warning);
  // The tag follows the type that was passed, MessageManager, although its switch is stored under
  // the base class's name.
  EXPECT_EQ(lines[2].message, "# Message# loud");
  EXPECT_EQ(lines[2].level, Engine::LogLevel::Info);
}

// "h:mm:ss" with the hour unpadded, then an optional fraction of up to seven digits without
// trailing zeros.
bool IsTimeOfDay(std::string_view s) {
  // The length is tested first, so a range that runs past the end answers false instead of reading
  // beyond the text.
  auto digits = [&](size_t from, size_t n) {
    if (from + n > s.size()) return false;
    for (size_t i = from; i < from + n; ++i)
      if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
  };
  const size_t colon = s.find(':');
  // Without a colon, find returns npos, which is above 2 and fails here. A two-digit hour must not
  // begin with 0, so "9" and "12" pass and "09" does not.
  if (colon == 0 || colon > 2 || !digits(0, colon) || (colon == 2 && s[0] == '0')) return false;
  // The size test must come first because it keeps s[colon + 3] in range. In "9:05:03" the colon
  // is at 1, so at least 7 characters are needed.
  if (s.size() < colon + 6 || !digits(colon + 1, 2) || s[colon + 3] != ':' || !digits(colon + 4, 2)) return false;
  const std::string_view rest = s.substr(colon + 6);
  if (rest.empty()) return true;
  // The length includes the point, so 2 to 8 characters mean one to seven digits. ".10" has valid
  // digits but is refused for its closing 0.
  return rest[0] == '.' && rest.size() >= 2 && rest.size() <= 8 && digits(colon + 7, rest.size() - 1) && rest.back() != '0';
}

TEST_F(DbgTest, LogWithTimePrefixesTheTimeOfDay) {
  DBG_LOG_WITH_TIME("tick");
  const std::string line = LastMessage(t);
  // A time of day holds no " - ", so the first match is the separator and the rest must be exactly
  // the message.
  const size_t dash = line.find(" - ");
  ASSERT_NE(dash, std::string::npos) << line;
  EXPECT_EQ(line.substr(dash), " - tick");
  EXPECT_TRUE(IsTimeOfDay(std::string_view(line).substr(0, dash))) << line;
  // Tries the checker itself on a padded hour and a trailing zero, since a checker that accepted
  // too much would make the line above meaningless.
  EXPECT_FALSE(IsTimeOfDay("09:05:03"));
  EXPECT_FALSE(IsTimeOfDay("9:05:03.10"));
  EXPECT_TRUE(IsTimeOfDay("9:05:03.1234567"));
}

#endif

TEST_F(DbgTest, ReportsGoToAnalytics) {
  Dbg::Report("bad thing");
  Dbg::ReportBundleError("/levels/forest/");
  Dbg::ReportToTattle("player", "42");
  EXPECT_EQ(t.log().Count("bad thing", Engine::LogLevel::Error), 1u);
  // A bundle error goes to analytics without a log line, whereas Report does both.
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
    // Stops the test here if the field is missing, because the next lines index it.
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

// Headless: Break only counts, and drawn lines are kept for the frame they were drawn in.
TEST_F(DbgTest, BreaksAndLinesAreCheapRecords) {
  // The counter may already have been raised by other tests in the process, so only the difference
  // is checked.
  const int32_t breaks = Dbg::BreakCount();
  DBG_BREAK();
  DBG_DEBUG_BREAK();  // no debugger attached: nothing
  EXPECT_EQ(Dbg::BreakCount(), breaks + 1);
  t.Frames(1);
  DBG_DRAW_LINE(Engine::Vector3(0, 0, 0), Engine::Vector3(1, 2, 3), Engine::Color{1, 0, 0, 1});
  DBG_DRAW_RAY(Engine::Vector3(1, 1, 1), Engine::Vector3(0, 2, 0), Engine::Color{0, 1, 0, 1});
  DBG_DRAW_RAY(Engine::Vector3(1, 1, 1), Engine::Vector3(0, 2, 0), Engine::Color{}, 5.0f);  // draws nothing
  const auto lines = Dbg::LinesOfThisFrame();
  ASSERT_EQ(lines.size(), 2u);
  // A ray is given as start and direction but kept as a segment: (1, 1, 1) plus (0, 2, 0) ends at
  // (1, 3, 1).
  EXPECT_EQ(lines[1].end, Engine::Vector3(1, 3, 1));
  EXPECT_EQ(lines[0].color.r, 1.0f);
  t.Frames(1);
  EXPECT_TRUE(Dbg::LinesOfThisFrame().empty());
}
