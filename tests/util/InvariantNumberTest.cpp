#include "util/InvariantNumber.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <random>
#include <vector>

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

// The digits of a double rounded to p significant digits, halves away from zero, from its exact
// expansion (every double's has at most 767 significant digits).
DecimalDigits ExactlyRounded(double value, int p) {
  char buf[800];
  const auto end = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 766).ptr;
  const char* e = std::find(buf, end, 'e');
  std::string all(1, buf[0]);
  all.append(buf + 2, static_cast<size_t>(e - buf - 2));
  DecimalDigits d;
  d.negative = std::signbit(value);
  int exponent = 0;
  std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
  d.scale = exponent + 1;
  std::string kept = all.substr(0, static_cast<size_t>(p));
  if (all[static_cast<size_t>(p)] >= '5') {
    int i = p - 1;
    while (i >= 0 && kept[static_cast<size_t>(i)] == '9') kept[static_cast<size_t>(i--)] = '0';
    if (i < 0) {
      kept.insert(kept.begin(), '1');
      ++d.scale;
    } else {
      ++kept[static_cast<size_t>(i)];
    }
  }
  while (kept.size() > 1 && kept.back() == '0') kept.pop_back();
  d.digits = kept.substr(0, std::min(kept.size(), static_cast<size_t>(p)));
  return d;
}

// Rounding reads the shortest form where it decides the digits; near a half, at exact ties and
// below the normal range the exact digits must still decide.
TEST(InvariantNumberTest, DigitsRoundAsTheExactValue) {
  std::vector<double> values = {
      1234.5678, 0.1, 0.3, 2.0 / 3.0, 1e23, 9.9999999999999995e22, 999999999999999.4, 999999999999999.5,
      100000000000000.5, 0.000123456789012345, 1.7976931348623157e308, 2.2250738585072014e-308,
      4.9406564584124654e-324, 1234.0 + 1.0 / 16384, 0.5, 1.0 / 1024, 123456789012345678.0,
  };
  for (double x = 1234.5678, i = 0; i < 2000; ++i, x += 0.001) values.push_back(x);
  std::mt19937_64 random(81);
  for (int i = 0; i < 20000; ++i) {
    const double v = std::bit_cast<double>(random() & 0x7FEFFFFFFFFFFFFFULL);
    if (std::isfinite(v) && v != 0) values.push_back(i % 2 ? -v : v);
  }
  // Decimal texts that end in 5 at the digit after the rounded ones, and their neighbours.
  for (int i = 0; i < 5000; ++i) {
    const int digits = i % 2 ? 16 : 8;
    std::string text = std::to_string(random() % 9 + 1) + ".";
    for (int k = 1; k < digits - 1; ++k) text += static_cast<char>('0' + random() % 10);
    text += "5e" + std::to_string(static_cast<int>(random() % 40) - 20);
    double v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    values.push_back(v);
    values.push_back(std::nextafter(v, 0.0));
    values.push_back(std::nextafter(v, 1e300));
  }
  int misses = 0;
  for (const double v : values) {
    for (const int p : {1, 7, 15, 17}) {
      const DecimalDigits got = ToDecimalDigits(v, p);
      const DecimalDigits want = ExactlyRounded(v, p);
      if (got.digits != want.digits || got.scale != want.scale || got.negative != want.negative) {
        if (++misses <= 5)
          ADD_FAILURE() << Bits(v) << " to " << p << " digits: " << got.digits << "e" << got.scale << ", not "
                        << want.digits << "e" << want.scale;
      }
    }
  }
  EXPECT_EQ(misses, 0);
  EXPECT_EQ(ToString(1234.0 + 1.0 / 16384, "G17"), "1234.0000610351563");
  EXPECT_EQ(ToString(0.1, "R"), "0.1");
  EXPECT_EQ(ToString(1234.5688000000002, "R"), "1234.5688000000002");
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
