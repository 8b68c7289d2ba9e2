/*
 * Replays recorded Java sequences through a seeded generator, then checks the helpers built on top
 * of it. The vector file holds rows of three fields. Rows whose first field is "hash" feed the
 * string hash test, and the other rows give a seed, an operation and the expected text. The
 * shuffle and pick tests run a second generator with the same seed beside the helper, so both the
 * result and the number of draws can be compared.
 */
#include "util/misc/JavaRandom.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <sstream>

#include "support/VectorFile.h"
#include "util/InvariantNumber.h"
#include "util/TextUtf16.h"
#include "util/misc/JavaUtilsExtensions.h"

namespace {

using JavaUtils::JavaRandom;
using JavaUtils::JavaUtilsExtensions;

// Makes one draw and returns it as the vector file writes it. Floating-point results become the
// hex digits of their bits, without leading zeros, so a comparison is exact. An operation it does
// not know yields an empty string.
std::string Draw(JavaRandom& r, const std::string& op) {
  if (op == "nextInt") return std::to_string(r.NextInt());
  // The bound follows the eight characters of "nextInt:", so "nextInt:10" draws below 10.
  if (op.rfind("nextInt:", 0) == 0) return std::to_string(r.NextInt(std::stoi(op.substr(8))));
  if (op == "nextLong") return std::to_string(r.NextLong());
  if (op == "nextBoolean") return r.NextBool() ? "1" : "0";
  std::ostringstream hex;
  hex << std::hex;
  if (op == "nextFloat") hex << std::bit_cast<uint32_t>(r.NextFloat());
  else if (op == "nextDouble") hex << std::bit_cast<uint64_t>(r.NextDouble());
  else if (op == "nextGaussian") hex << std::bit_cast<uint64_t>(r.NextGaussian());
  return hex.str();
}

// Sequences printed by the Java platform's own generator for the same seeds.
TEST(JavaRandom, MatchesJavaPlatformVectors) {
  int sequences = 0;
  for (const auto& v : TestSupport::ReadVectorFile("java_random_vectors.txt")) {
    ASSERT_EQ(v.fields.size(), 3u);
    if (v.fields[0] == "hash") continue;
    const int64_t seed = std::stoll(v.fields[0]);
    const std::string& op = v.fields[1];
    JavaRandom r(seed);
    std::string got;
    if (op == "mixed") {
      // Each draw is its own statement because the state carries over: the calls must run in
      // exactly this order to match the recorded row.
      got = std::to_string(r.NextInt(7));
      got += "," + std::to_string(r.NextInt());
      got += "," + std::to_string(r.NextInt(64));
      got += "," + std::to_string(r.NextLong());
      got += r.NextBool() ? ",1" : ",0";
      got += "," + std::to_string(r.NextInt(1000));
    } else if (op == "nextGaussian") {
      // Java computes with its own strict logarithm; the platform's may differ in the last bit.
      std::stringstream want(v.fields[2]);
      std::string item;
      while (std::getline(want, item, ',')) {
        // Parsed as unsigned because a negative double has its top bit set, which a signed parse
        // would reject as out of range. The difference of two bit patterns then counts
        // representable steps between the values.
        const int64_t expected = static_cast<int64_t>(std::stoull(item, nullptr, 16));
        const int64_t actual = std::bit_cast<int64_t>(r.NextGaussian());
        EXPECT_LE(std::llabs(expected - actual), 2) << "seed " << seed << " gaussian " << item;
      }
      ++sequences;
      continue;
    } else {
      // The expected text decides how many draws are made, one for each comma-separated item.
      std::stringstream want(v.fields[2]);
      std::string item;
      while (std::getline(want, item, ',')) got += (got.empty() ? "" : ",") + Draw(r, op);
    }
    EXPECT_EQ(got, v.fields[2]) << "seed " << seed << " " << op;
    ++sequences;
  }
  // Keeps an empty or shortened vector file from passing without comparing anything.
  EXPECT_GT(sequences, 100);
}

TEST(JavaRandom, SeedAndState) {
  JavaRandom r(42);
  EXPECT_EQ(r.NextInt(), -1170105035);

  // Without hashing the state is the seed itself; x continues like a generator made with
  // x XOR the multiplier.
  const int64_t x = 0x123456789ABCll;
  // The constructor XORs its seed with the multiplier, so passing x already XORed cancels out and
  // leaves b in state x.
  JavaRandom a(0), b(x ^ 0x5DEECE66Dll);
  a.SetSeed(x, false);
  EXPECT_EQ(a.Seed(), x);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(a.NextInt(), b.NextInt());

  // A power-of-two bound takes exactly one step.
  JavaRandom p(7), q(7);
  p.NextInt(64);
  q.Next(31);
  EXPECT_EQ(p.Seed(), q.Seed());

  EXPECT_THROW(r.NextInt(0), std::invalid_argument);
  EXPECT_THROW(r.NextInt(-5), std::invalid_argument);
  try {
    r.NextInt(0);
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "n must be positive");
  }
}

TEST(JavaHashCode, MatchesJavaStringHash) {
  EXPECT_EQ(JavaUtilsExtensions::JavaHashCode(""), 0);
  // 97 * 31 * 31 + 98 * 31 + 99 = 96354.
  EXPECT_EQ(JavaUtilsExtensions::JavaHashCode("abc"), 96354);
  int checked = 0;
  for (const auto& v : TestSupport::ReadVectorFile("java_random_vectors.txt")) {
    if (v.fields[0] != "hash") continue;
    std::u16string units;
    std::stringstream in(v.fields[1]);
    std::string unit;
    while (in >> unit) units.push_back(static_cast<char16_t>(std::stoi(unit, nullptr, 16)));
    EXPECT_EQ(JavaUtilsExtensions::JavaHashCode(TextUtf16::ToUtf8(units)), std::stoi(v.fields[2])) << v.fields[1];
    ++checked;
  }
  EXPECT_GT(checked, 5);
}

TEST(JavaShuffle, DrawsOncePerElementInForwardOrder) {
  std::vector<int> list = {0, 1, 2, 3, 4, 5};
  JavaRandom r(99), expect(99);
  // With this seed the draws are 1, 3, 1, 0, 1, 0, so 0 swaps with 1, 1 with 4, 2 with 3, and 4
  // with 5, while 3 and 5 stay in place.
  JavaUtilsExtensions::JavaShuffle(list, r);
  // The order java.util.Random(99) gives when each i in turn swaps with i + nextInt(6 - i).
  EXPECT_EQ(list, (std::vector<int>{1, 4, 3, 2, 5, 0}));
  for (int i = 0; i < 6; ++i) expect.NextInt(6 - i);
  EXPECT_EQ(r.Seed(), expect.Seed());  // six draws, the last NextInt(1)
}

TEST(JavaGetRandom, OrdersEntriesNumericallyBeforeTheDraw) {
  const std::vector<std::string> refs = {"30", "4", "100"};
  const std::vector<std::string> sorted = {"4", "30", "100"};
  for (int64_t seed : {1, 2, 3, 4, 5}) {
    JavaRandom r(seed), expect(seed);
    // Sorting as text would put "100" first; the draw must index the numeric order 4, 30, 100.
    EXPECT_EQ(JavaUtilsExtensions::GetRandom(refs, r), sorted[static_cast<size_t>(expect.NextInt(3))]);
  }
  JavaRandom r(1);
  EXPECT_THROW(JavaUtilsExtensions::GetRandom({"1", "x"}, r), Invariant::FormatError);
  EXPECT_THROW(JavaUtilsExtensions::GetRandom({}, r), std::invalid_argument);
}

}  // namespace
