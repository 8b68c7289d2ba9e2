#include "util/InvariantNumber.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <map>

#include "support/client/VectorFile.h"

namespace {

using namespace Invariant;

double DoubleFromBits(const std::string& hex) { return std::bit_cast<double>(std::stoull(hex, nullptr, 16)); }
float FloatFromBits(const std::string& hex) {
  return std::bit_cast<float>(static_cast<uint32_t>(std::stoul(hex, nullptr, 16)));
}
std::string Bits(double d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%016llX", static_cast<unsigned long long>(std::bit_cast<uint64_t>(d)));
  return buf;
}
std::string Bits(float f) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%08X", std::bit_cast<uint32_t>(f));
  return buf;
}

// Every case of a generated file, grouped by kind; reports the first few misses per kind.
// Answers the number of cases per kind.
std::map<std::string, int> CheckNumberVectors(const std::string& file) {
  std::map<std::string, int> misses, counts;
  for (const auto& v : TestSupport::ReadVectorFile(file)) {
    if (v.fields.size() != 3u) {
      ADD_FAILURE() << "line " << v.lineNumber << " has " << v.fields.size() << " fields";
      continue;
    }
    const std::string& kind = v.fields[0];
    const std::string& in = v.fields[1];
    const std::string& want = v.fields[2];
    std::string got;
    const std::string family = kind.substr(0, kind.find(':'));
    if (kind.rfind("d.fmt:", 0) == 0) {
      got = ToString(DoubleFromBits(in), kind.substr(6));
    } else if (kind.rfind("f.fmt:", 0) == 0) {
      got = ToString(FloatFromBits(in), kind.substr(6));
    } else if (kind.rfind("l.fmt:", 0) == 0) {
      got = ToString(static_cast<int64_t>(std::stoll(in)), kind.substr(6));
    } else if (kind == "i.parse") {
      int32_t x;
      got = TryParseInt32(in, x) ? std::to_string(x) : "FAIL";
    } else if (kind == "l.parse") {
      int64_t x;
      got = TryParseInt64(in, x) ? std::to_string(x) : "FAIL";
    } else if (kind == "d.parse") {
      double x;
      got = TryParseDouble(in, x) ? Bits(x) : "FAIL";
    } else if (kind == "f.parse") {
      float x;
      got = TryParseSingle(in, x) ? Bits(x) : "FAIL";
    } else if (kind == "i.parse.ex") {
      try {
        got = std::to_string(ParseInt32(in));
      } catch (const OverflowError&) {
        got = "OverflowException";
      } catch (const FormatError&) {
        got = "FormatException";
      }
    } else if (kind == "hex64") {
      int64_t x;
      got = TryParseHexInt64(in, x) ? std::to_string(x) : "";
      if (got.empty()) {
        if (want == "FormatException" || want == "OverflowException" || want == "ArgumentException" ||
            want == "ArgumentOutOfRangeException" || want == "IndexOutOfRangeException")
          got = want;  // any rejection matches a runtime exception
        else
          got = "rejected";
      }
    } else {
      continue;  // date vectors are read by the date tests
    }
    ++counts[kind];
    if (got != want && ++misses[kind] <= 5)
      ADD_FAILURE() << kind << " [" << in << "] want [" << want << "] got [" << got << "] (line " << v.lineNumber << ")";
  }
  for (const auto& [kind, n] : misses) ADD_FAILURE() << kind << ": " << n << " of " << counts[kind] << " differ";
  return counts;
}

TEST(InvariantNumberTest, MatchesRuntimeVectors) {
  EXPECT_GT(CheckNumberVectors("invariant_vectors.txt")["d.fmt:"], 100);
}

// Exact ties at the kept digits round away from zero in every format; negative texts that
// underflow read as +0 (tests/vectors/NumberTieVectors.cs).
TEST(InvariantNumberTest, MatchesRuntimeVectorsOfExactTies) {
  const auto counts = CheckNumberVectors("number_tie_vectors.txt");
  EXPECT_GT(counts.at("d.fmt:R"), 100);
  EXPECT_GT(counts.at("f.fmt:R"), 100);
  EXPECT_GT(counts.at("d.parse"), 10);
}

// Texts read back as the runtime reads them, not correctly rounded (more than 18 digits, the
// band at half the smallest subnormal, fractions with group separators or trailing zeros), and
// the "R" texts that follow from it (tests/vectors/NumberReadBackVectors.cs).
TEST(InvariantNumberTest, MatchesRuntimeVectorsOfReadingBack) {
  const auto counts = CheckNumberVectors("number_readback_vectors.txt");
  EXPECT_GT(counts.at("d.fmt:R"), 1500);
  EXPECT_GT(counts.at("f.fmt:R"), 700);
  EXPECT_GT(counts.at("d.parse"), 1400);
  EXPECT_GT(counts.at("f.parse"), 1400);
}

TEST(InvariantNumberTest, ReadBackExamples) {
  EXPECT_EQ(ToString(-3.1436171374518897E-175, "R"), "-3.1436171374518897E-175");
  double d = 0;
  ASSERT_TRUE(TryParseDouble("2.4703282292062327e-324", d));
  EXPECT_EQ(std::bit_cast<uint64_t>(d), 1u) << "the smallest subnormal";
  ASSERT_TRUE(TryParseDouble("209.15334", d));
  EXPECT_EQ(std::bit_cast<uint64_t>(d), 0x406A24E82949A566u) << "one unit above the nearest double";
  ASSERT_TRUE(TryParseDouble("1,234,567.891", d));
  EXPECT_EQ(std::bit_cast<uint64_t>(d), 0x4132D687E4189375u);
}

TEST(InvariantNumberTest, TiesOfTheIssueExamples) {
  EXPECT_EQ(ToString(100000000000000.5), "100000000000001");
  EXPECT_EQ(ToString(7463702.5f), "7463703");
  double d = 1;
  ASSERT_TRUE(TryParseDouble("-1e-400", d));
  EXPECT_FALSE(std::signbit(d));
}

}  // namespace

namespace {

// "0.##" of every float the generator printed, and the cases the movement nodes rely on.
TEST(InvariantNumberTest, UpToTwoDecimalsMatchesTheRuntimePattern) {
  for (const auto& v : TestSupport::ReadVectorFile("float_pattern_vectors.txt")) {
    ASSERT_EQ(v.fields.size(), 3u) << "line " << v.lineNumber;
    SCOPED_TRACE(v.fields[1]);
    EXPECT_EQ(ToStringUpToDecimals(FloatFromBits(v.fields[0]), 2), v.fields[2]);
  }
  const std::pair<float, const char*> cases[] = {{1.5f, "1.5"}, {2.0f, "2"},       {3.14159f, "3.14"},
                                                 {-0.004f, "0"}, {-0.005f, "-0.01"}, {10.0f, "10"}};
  for (const auto& [value, text] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ToStringUpToDecimals(value, 2), text);
  }
}

}  // namespace
