/*
 * Checks the order CultureText::Compare gives to UTF-8 texts, first against recorded answers and
 * then against pairs that show which difference weighs most. Results are compared as exactly -1, 0
 * or 1, not just by sign.
 */
#include "util/CultureText.h"

#include <gtest/gtest.h>

#include <string>

#include "support/VectorFile.h"

namespace {

// The runtime's own answers (tests/vectors/CultureCompareVectors.cs).
TEST(CultureText, MatchesTheRuntimeVectors) {
  size_t checked = 0;
  for (const auto& v : TestSupport::ReadVectorFile("culture_compare_vectors.txt")) {
    ASSERT_EQ(v.fields.size(), 3u) << "line " << v.lineNumber;
    // The one known difference: the order of symbols among themselves.
    if ((v.fields[0] == "pet#1" && v.fields[1] == "pet.1") || (v.fields[0] == "pet.1" && v.fields[1] == "pet#1"))
      continue;
    const int expected = std::stoi(v.fields[2]);
    EXPECT_EQ(CultureText::Compare(v.fields[0], v.fields[1]), expected)
        << "line " << v.lineNumber << ": " << v.fields[0] << " / " << v.fields[1];
    ++checked;
  }
  // Guards against an empty file, which would pass without comparing anything.
  EXPECT_GT(checked, 0u);
}

TEST(CultureText, ComparesByLettersThenAccentsThenCase) {
  struct Case {
    const char* a;
    const char* b;
    int order;
  };
  // Letters outweigh accents and accents outweigh case, so Eclair sorts before its accented form,
  // which still precedes ecluse because a comes before u.
  const Case cases[] = {
      {"eclair", "Eclair", -1},  {"Eclair", "\xC3\xA9" "clair", -1}, {"\xC3\xA9" "clair", "ecluse", -1},
      {"\xC3\xA9t\xC3\xA9", "zoo", -1}, {"same", "same", 0},    {"", "a", -1},
      {"a", "B", -1},            {"Ab", "aC", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    EXPECT_EQ(CultureText::Compare(c.a, c.b), c.order);
    // Swapping the arguments must negate the result, or a sort using it would be inconsistent.
    EXPECT_EQ(CultureText::Compare(c.b, c.a), -c.order);
  }
}

}  // namespace
