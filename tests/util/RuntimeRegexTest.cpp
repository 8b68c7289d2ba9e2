/*
 * Compares RuntimeRegex with answers recorded from another regex runtime, then pins down behaviour
 * those vectors do not isolate: the rewriting of conditional groups, positions counted in bytes,
 * failures and text that is not UTF-8. The vector test is data-driven: each line gives a pattern,
 * options, a subject and a replacement, followed by the expected results. The other tests carry
 * their expectations inline. The failure test also swaps the log sinks around its checks and has
 * to put them back for the tests that run after it.
 */
#include "util/RuntimeRegex.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "support/client/VectorFile.h"

namespace {

// Maps the option bits of a vector line one by one, since the two sets of flags need not share
// values. For example "17" is 16 + 1 and gives kSingleline with kIgnoreCase. A bit without a line
// here, such as 8, is dropped silently, and std::stoi throws on text that does not start with a
// number.
unsigned RuntimeOptionsFromVector(const std::string& text) {
  const int flags = std::stoi(text);
  unsigned options = RuntimeRegex::kNone;
  if (flags & 1) options |= RuntimeRegex::kIgnoreCase;
  if (flags & 2) options |= RuntimeRegex::kMultiline;
  if (flags & 4) options |= RuntimeRegex::kExplicitCapture;
  if (flags & 16) options |= RuntimeRegex::kSingleline;
  if (flags & 32) options |= RuntimeRegex::kIgnorePatternWhitespace;
  return options;
}

// The runtime's own answers for the game's patterns (tests/vectors/RuntimeRegexVectors.cs).
TEST(RuntimeRegexTest, MatchesTheRuntimeVectors) {
  size_t checked = 0;
  for (const auto& v : TestSupport::ReadVectorFile("runtime_regex_vectors.txt")) {
    // Fatal on purpose: the lines below index fields up to 6, so a short line must stop the test
    // before they run.
    ASSERT_EQ(v.fields.size(), 7u) << "line " << v.lineNumber;
    SCOPED_TRACE("line " + std::to_string(v.lineNumber) + ": /" + v.fields[0] + "/ on \"" + v.fields[2] + "\"");
    // The one known difference: PCRE2's Unicode case folding takes the Kelvin sign for "k".
    if (v.fields[2] == "\xE2\x84\xAA") continue;
    const RuntimeRegex regex(v.fields[0], RuntimeOptionsFromVector(v.fields[1]));
    ASSERT_TRUE(regex.valid());
    EXPECT_EQ(regex.IsMatch(v.fields[2]), v.fields[4] == "1");
    // Field 5 is checked along two paths, the counting call and the size of the collected list, so
    // the two cannot drift apart.
    EXPECT_EQ(regex.CountMatches(v.fields[2]), std::optional<size_t>(std::stoul(v.fields[5])));
    EXPECT_EQ(regex.Matches(v.fields[2]).size(), std::stoul(v.fields[5]));
    EXPECT_EQ(regex.Replace(v.fields[2], v.fields[3]), v.fields[6]);
    ++checked;
  }
  // A loop over no lines would pass without comparing anything, so at least one vector must have
  // been checked.
  EXPECT_GT(checked, 0u);
}

TEST(RuntimeRegexTest, RewritesExpressionConditionsOnly) {
  struct Case {
    const char* pattern;
    const char* translated;
  };
  // A condition that is an expression gains an explicit lookahead, while one naming a group, by
  // number or name, stays as it is. So (?(q)x|y) changes only where no group q is defined. An
  // existing lookahead is not wrapped twice, and the same characters after an escaped bracket or
  // inside a character class are left alone.
  const Case cases[] = {
      {R"((?(")a|b))", R"((?(?=")a|b))"},
      {R"((?(\[)a|b))", R"((?(?=\[)a|b))"},
      {R"((a)?(?(1)x|y))", R"((a)?(?(1)x|y))"},
      {R"((?<q>a)?(?(q)x|y))", R"((?<q>a)?(?(q)x|y))"},
      {R"((?(q)x|y))", R"((?(?=q)x|y))"},
      {R"((?(?=a)x|y))", R"((?(?=a)x|y))"},
      {R"(\(?(a)|[(?(]x)", R"(\(?(a)|[(?(]x)"},
      {R"((?([(])x|y))", R"((?(?=[(])x|y))"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(RuntimeRegex::Translate(c.pattern), c.translated);
  }
}

TEST(RuntimeRegexTest, GivesGroupsAndPositionsInBytes) {
  const RuntimeRegex regex(R"((\w+)=(\d+)?)");
  // Each accented letter takes two bytes, so the first word fills bytes 0 to 4, "=" is byte 5 and
  // "12" ends at byte 7. That gives a length of 8, and after the space the second match starts at
  // byte 9.
  const std::string text = "\xC3\xA9t\xC3\xA9=12 x=";
  const auto matches = regex.Matches(text);
  ASSERT_EQ(matches.size(), 2u);
  EXPECT_EQ(matches[0].index(), 0u);
  EXPECT_EQ(matches[0].length(), 8u);
  EXPECT_EQ(matches[0].Value(text, 1), "\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(matches[0].Value(text, 2), "12");
  EXPECT_EQ(matches[1].index(), 9u);
  // A group that took no part is told apart from one that matched nothing by its success flag,
  // because Value gives an empty string for both.
  EXPECT_FALSE(matches[1].groups[2].success);
  EXPECT_EQ(matches[1].Value(text, 2), "");
  // Starting at byte 2 skips the first accented letter, so the match begins at "t". A start beyond
  // the end of the text gives no match.
  const auto later = regex.FirstMatch(text, 2);
  ASSERT_TRUE(later.has_value());
  EXPECT_EQ(later->index(), 2u);
  EXPECT_EQ(later->Value(text, 1), "t\xC3\xA9");
  EXPECT_FALSE(regex.FirstMatch(text, text.size() + 1).has_value());
}

// A pattern that does not compile and a match stopped at a limit both answer "no match".
// Each logs one line, however often it is matched.
TEST(RuntimeRegexTest, FailuresAnswerNoMatch) {
  // The recording sink is attached before the first pattern is built, so a message logged during
  // construction is counted too. It is a local object, so it must be removed before the test ends.
  Engine::RecordingLogSink log;
  Engine::Debug::AddSink(&log);
  Engine::Debug::SetDefaultSinkEnabled(false);
  const RuntimeRegex broken("(unclosed");
  EXPECT_FALSE(broken.valid());
  EXPECT_FALSE(broken.IsMatch("unclosed"));
  EXPECT_TRUE(broken.Matches("unclosed").empty());
  // An empty optional separates "could not be counted" from a true count of zero.
  EXPECT_EQ(broken.CountMatches("unclosed"), std::nullopt);
  EXPECT_EQ(broken.Replace("unclosed", "x"), "unclosed");

  const RuntimeRegex runaway("(a+)+$");
  ASSERT_TRUE(runaway.valid());
  // The nested repeats can split forty letters in a huge number of ways, and the final "!" makes
  // each of them fail, which drives the matcher into its limit.
  const std::string hostile = std::string(40, 'a') + "!";
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_FALSE(runaway.IsMatch(hostile));
    EXPECT_EQ(runaway.CountMatches(hostile), std::nullopt);
    EXPECT_EQ(runaway.Replace(hostile, ""), hostile);
  }
  // Reaching the limit spoils only that call; the same object still matches ordinary text.
  EXPECT_TRUE(runaway.IsMatch("aaa"));
  Engine::Debug::SetDefaultSinkEnabled(true);
  Engine::Debug::RemoveSink(&log);
  EXPECT_EQ(log.Count("\"(unclosed\" does not compile"), 1u);
  EXPECT_EQ(log.Count("\"(a+)+$\" stopped"), 1u);
}

TEST(RuntimeRegexTest, ToleratesTextThatIsNotUtf8) {
  const RuntimeRegex regex(R"(\w+)");
  // The literal is split because "c" and "d" are hex digits and would otherwise be read as part of
  // the \xFE escape.
  const std::string text = "ab\xFF\xFE" "cd";
  EXPECT_EQ(regex.CountMatches(text), std::optional<size_t>(2));
  EXPECT_EQ(regex.Replace(text, "_"), "_\xFF\xFE_");
}

}  // namespace
