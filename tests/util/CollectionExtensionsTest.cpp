// List, map and sequence helpers: element moves, the fixed draw counts that seeded content
// replays, the state-preserving shuffle, and the edges (empty lists, missing keys, none).
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SeededRandom.h"
#include "RandomSteps.h"
#include "support/client/VectorFile.h"
#include "util/CoreIEnumerableExtensions.h"
#include "util/CoreListExtensions.h"
#include "util/core/CoreDictionaryExtensions.h"
#include "util/core/InsertionOrderedMap.h"

namespace {

using Strings = std::vector<std::string>;

// Checks the collection helpers and the seeded generator against small literal lists, a second
// generator replaying the same seed, and expected results read from vector files. Random helpers
// are judged by how many steps they take from the generator as well as by their result, since one
// draw more or less would shift whatever is drawn afterwards. The vector tests run in file order
// on one generator per line, or on one map for the whole file, so an early difference carries into
// later checks. Number lists in those files are split at commas, and a part that holds no number
// throws.
std::vector<int32_t> SplitInts(const std::string& text) {
  std::vector<int32_t> out;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t comma = text.find(',', start);
    // For the last part comma is npos; the length is then huge and substr cuts it at the end of
    // the text. "1,2" gives "1" from 0 and "2" from 2.
    out.push_back(std::stoi(text.substr(start, comma - start)));
    // Must come before the step forward: npos + 1 wraps to 0 and the loop would start over.
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

TEST(CoreListExtensionsTest, MoveElement) {
  struct Case {
    int32_t from, to;
    Strings expected;
  };
  // The target index counts in the list after the element is taken out: 0 to 2 leaves B C D and
  // puts A at index 2, giving B C A D. A target past the end, such as 10, appends, while a
  // negative one leaves the list as it was.
  const Case cases[] = {{0, 2, {"B", "C", "A", "D"}}, {3, 1, {"A", "D", "B", "C"}}, {1, 10, {"A", "C", "D", "B"}},
                        {2, -1, {"A", "B", "C", "D"}}, {1, 1, {"A", "B", "C", "D"}}, {0, 3, {"B", "C", "D", "A"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + "->" + std::to_string(c.to));
    Strings list{"A", "B", "C", "D"};
    CoreListExtensions::MoveElement(list, c.from, c.to);
    EXPECT_EQ(list, c.expected);
  }
  Strings list{"A"};
  // Only the target is forgiving; a source index outside the list throws.
  EXPECT_THROW(CoreListExtensions::MoveElement(list, 4, 0), std::out_of_range);
}

TEST(CoreListExtensionsTest, EdgesOfEmptyListsAndMissingValues) {
  Strings empty;
  EXPECT_TRUE(CoreListExtensions::IsNullOrEmpty<std::string>(nullptr));
  EXPECT_TRUE(CoreListExtensions::IsNullOrEmpty(&empty));
  EXPECT_EQ(CoreListExtensions::GetLastItem(empty), "");
  EXPECT_EQ(CoreListExtensions::GetLastItem(Strings{"A"}), "A");
  Strings list{"A"};
  EXPECT_FALSE(CoreListExtensions::AddIfAbsent(list, std::string("A")));
  EXPECT_TRUE(CoreListExtensions::AddIfAbsent(list, std::string("B")));
  EXPECT_EQ(list, (Strings{"A", "B"}));
  EXPECT_EQ(CoreListExtensions::GetExistingEntryOrNull(list, std::string("C")), "");
  EXPECT_FALSE(CoreListExtensions::IndexInRange(list, 2));
  EXPECT_FALSE(CoreListExtensions::IndexInRange(list, -1));

  // Caught by hand rather than with EXPECT_THROW because the message text is checked too.
  try {
    CoreListExtensions::RemoveRandom(empty);
    ADD_FAILURE() << "no error raised";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "No elements in list on RemoveRandom call");
  }
  // Records the two errors expected below. With the default sink off they stay out of the test
  // output, and the recorder is removed again before it goes out of scope, as it was registered by
  // its address.
  Engine::RecordingLogSink log;
  Engine::Debug::AddSink(&log);
  Engine::Debug::SetDefaultSinkEnabled(false);
  // Same message as RemoveRandom, but logged instead of thrown, and the caller gets a value back.
  EXPECT_EQ(CoreListExtensions::RemoveRandomOrDefault(empty), "");
  EXPECT_EQ(CoreListExtensions::GetRandom(empty), "");
  Engine::Debug::SetDefaultSinkEnabled(true);
  Engine::Debug::RemoveSink(&log);
  EXPECT_EQ(log.Count("No elements in list on RemoveRandom call"), 1u);
  EXPECT_EQ(log.Count("No elements in list on GetRandom call"), 1u);
}

TEST(CoreListExtensionsTest, SafeFindSkipsNoneAndSwallowsErrors) {
  int a = 1, b = 2;
  const std::vector<int*> list{nullptr, &a, &b};
  // The predicate dereferences its argument, so the leading null would crash if it were handed on.
  EXPECT_EQ(CoreListExtensions::SafeFind(&list, [](int* p) { return *p == 2; }), &b);
  EXPECT_EQ(CoreListExtensions::SafeFind(&list, [](int*) -> bool { throw std::runtime_error("bad"); }), nullptr);
  // A bare nullptr gives the compiler nothing to deduce from, so the element type is named.
  EXPECT_EQ(CoreListExtensions::SafeFind<int*>(nullptr, [](int*) { return true; }), nullptr);
}

class CoreListRandomTest : public ::testing::Test {
 protected:
  // A fixed seed makes the draws below the same on each run.
  void SetUp() override { Engine::Random::InitState(7); }
};

TEST_F(CoreListRandomTest, DrawCounts) {
  Engine::RandomState start = Engine::Random::state();
  EXPECT_EQ(CoreListExtensions::GetRandom(Strings{"only"}), "only");
  // A single element is returned without a draw. The start state therefore still holds for the
  // next check, where two elements cost one step.
  EXPECT_EQ(RandomStepsSince(start), 0);
  CoreListExtensions::GetRandom(Strings{"A", "B"});
  EXPECT_EQ(RandomStepsSince(start), 1);

  for (size_t n : {size_t{0}, size_t{1}, size_t{6}}) {
    SCOPED_TRACE(n);
    std::vector<int> list(n, 3);
    start = Engine::Random::state();
    CoreListExtensions::Shuffle(list);
    // One draw per element, including the last position, which has only itself to swap with.
    EXPECT_EQ(RandomStepsSince(start), static_cast<int>(n));
  }
  std::vector<int> one{9};
  start = Engine::Random::state();
  // Unlike GetRandom, removal draws even when there is nothing to choose.
  EXPECT_EQ(CoreListExtensions::RemoveRandom(one), 9);
  EXPECT_EQ(RandomStepsSince(start), 1) << "a draw also for one element";
}

// The bounds n, n − 1, …, 1: with a seeded generator the order is the runtime's.
TEST_F(CoreListRandomTest, SeededShuffleDrawsFallingBounds) {
  Engine::SeededRandom random(42);
  Engine::SeededRandom replay(42);
  std::vector<int> list{0, 1, 2, 3, 4};
  CoreListExtensions::Shuffle(list, random);
  std::vector<int> expected{0, 1, 2, 3, 4};
  // Position i swaps with one of the 5 - i places from i onwards. The first step draws from 0 to
  // 4; the last has the bounds 0 and 1 and can only give 0, but still uses up a draw that the
  // replay must match.
  for (int i = 0; i < 5; ++i) std::swap(expected[static_cast<size_t>(i)], expected[static_cast<size_t>(i + replay.Next(0, 5 - i))]);
  EXPECT_EQ(list, expected);
  EXPECT_EQ(random.Next(), replay.Next()) << "five draws, no more";
}

TEST_F(CoreListRandomTest, StateShuffleLeavesTheSharedSequenceAlone) {
  Engine::Random::InitState(99);
  Engine::RandomState caller = Engine::Random::state();
  // Reseeding makes the shared state differ from the caller's, so a shuffle that drew from the
  // wrong one would be noticed.
  Engine::Random::InitState(5);
  const Engine::RandomState shared = Engine::Random::state();

  Engine::RandomState first = caller, second = caller;
  std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8}, b = a;
  CoreListExtensions::Shuffle(a, first);
  CoreListExtensions::Shuffle(b, second);
  EXPECT_EQ(a, b);
  EXPECT_EQ(first, second);
  EXPECT_NE(first, caller) << "the caller's state advanced";
  EXPECT_EQ(Engine::Random::state(), shared);
}

// The runtime's own draws (tests/vectors/SeededRandomVectors.cs).
TEST(SeededRandomTest, MatchesTheRuntimeVectors) {
  size_t checked = 0;
  for (const auto& v : TestSupport::ReadVectorFile("seeded_random_vectors.txt")) {
    // The fields are the seed, the form, the arguments and the expected values. Form D stands for
    // doubles, N for a draw without bounds, M for one with an upper bound; other forms take two
    // bounds.
    ASSERT_EQ(v.fields.size(), 4u) << "line " << v.lineNumber;
    Engine::SeededRandom random(std::stoi(v.fields[0]));
    const std::string& form = v.fields[1];
    if (form == "D") {
      size_t start = 0;
      while (start < v.fields[3].size()) {
        // A double is stored as the 16 hex digits of its bits, so the comparison is exact and no
        // rounding in a decimal text can hide a difference.
        const uint64_t bits = std::stoull(v.fields[3].substr(start, 16), nullptr, 16);
        EXPECT_EQ(std::bit_cast<uint64_t>(random.NextDouble()), bits) << "line " << v.lineNumber;
        // 16 digits and one separator: the values start at 0, 17, 34 and so on.
        start += 17;
      }
    } else {
      // The argument field is not parsed for N, since SplitInts throws on a text without a number.
      const std::vector<int32_t> args = form == "N" ? std::vector<int32_t>{} : SplitInts(v.fields[2]);
      for (const int32_t expected : SplitInts(v.fields[3])) {
        const int32_t got = form == "N" ? random.Next() : form == "M" ? random.Next(args[0]) : random.Next(args[0], args[1]);
        ASSERT_EQ(got, expected) << "line " << v.lineNumber;
      }
    }
    ++checked;
  }
  // Without this, a vector file that yields no lines would pass.
  EXPECT_GT(checked, 0u);
}

TEST(CoreDictionaryExtensionsTest, CopyOverIsEqualAndMisses) {
  std::map<std::string, int> source{{"a", 1}, {"b", 2}}, target{{"z", 9}};
  CoreDictionaryExtensions::CopyOver(source, target);
  // The old entry z is gone: the target is replaced, not merged.
  EXPECT_EQ(target, source);
  CoreDictionaryExtensions::CopyOver(target, target);
  EXPECT_TRUE(target.empty()) << "the same map ends empty";
  EXPECT_EQ(CoreDictionaryExtensions::GetExistingEntryOrNull(source, "q"), 0);

  const auto same = [](int, int) { return true; };
  const std::map<std::string, int> empty, other{{"a", 1}, {"c", 2}};
  EXPECT_TRUE(CoreDictionaryExtensions::IsEqual(&empty, &empty, same));
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the map
  // type.
  EXPECT_TRUE((CoreDictionaryExtensions::IsEqual<std::map<std::string, int>>(nullptr, nullptr, same)));
  EXPECT_FALSE(CoreDictionaryExtensions::IsEqual(&empty, nullptr, same));
  // The comparer accepts anything and both maps have two entries, so only the differing key can
  // make this false.
  EXPECT_FALSE(CoreDictionaryExtensions::IsEqual(&source, &other, same)) << "key b missing";
  std::vector<std::pair<int, int>> calls;
  const std::map<std::string, int> shifted{{"a", 10}, {"b", 20}};
  // The factor of ten makes the argument order matter: with the two values swapped the first call
  // would ask whether 1 equals 100.
  EXPECT_TRUE(CoreDictionaryExtensions::IsEqual(&source, &shifted, [&calls](int second, int first) {
    calls.emplace_back(second, first);
    return second == first * 10;
  }));
  EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{10, 1}, {20, 2}})) << "the second's value first";
}

using OrderedInts = InsertionOrderedMap<std::string, int>;

// Joins the keys in iteration order, so one string comparison checks both content and order.
std::string KeysOf(const OrderedInts& map) {
  std::string keys;
  for (const auto& [key, value] : map) keys += (keys.empty() ? "" : ",") + key;
  return keys;
}

// The runtime's dictionary order (tests/vectors/DictionaryOrderVectors.cs): removed slots are
// taken again last-freed first, an assignment keeps the entry's place.
TEST(InsertionOrderedMapTest, EnumeratesInTheRuntimesOrder) {
  OrderedInts d;
  // The steps build on one another. Removing b frees the second slot and f takes it: a f c d e.
  // Removing a, then d, frees the first and fourth; g takes the fourth, h the first: h f c g e.
  // With no free slot left, i goes to the end.
  const std::vector<std::pair<std::string, std::function<void()>>> steps = {
      {"add a b c d e", [&] { for (const char* k : {"a", "b", "c", "d", "e"}) d[k] = 1; }},
      {"set b", [&] { d.insert_or_assign("b", 2); }},
      {"remove b", [&] { EXPECT_EQ(d.erase("b"), 1u); }},
      {"add f", [&] { d["f"] = 1; }},
      {"remove a d", [&] { d.erase("a"); d.erase("d"); }},
      {"add g", [&] { d["g"] = 1; }},
      {"add h", [&] { d["h"] = 1; }},
      {"add i", [&] { d["i"] = 1; }},
      {"remove i zz", [&] { d.erase("i"); EXPECT_EQ(d.erase("zz"), 0u); }},
      {"clear add j k", [&] { d.clear(); d["j"] = 1; d["k"] = 1; }},
  };
  const auto vectors = TestSupport::ReadVectorFile("dictionary_order_vectors.txt");
  ASSERT_EQ(vectors.size(), steps.size());
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(steps[i].first);
    ASSERT_EQ(vectors[i].fields.size(), 2u);
    // The file names its steps as well, so a list and a file that have drifted apart fail here and
    // not with a puzzling key order.
    EXPECT_EQ(vectors[i].fields[0], steps[i].first);
    steps[i].second();
    EXPECT_EQ(KeysOf(d), vectors[i].fields[1]);
  }
}

TEST(InsertionOrderedMapTest, ServesTheDictionaryHelpersAndCopiesKeepTheSlots) {
  OrderedInts source{{"z", 1}, {"a", 2}}, target{{"q", 9}};
  CoreDictionaryExtensions::CopyOver(source, target);
  EXPECT_EQ(KeysOf(target), "z,a") << "the source's order, not sorted";
  EXPECT_EQ(CoreDictionaryExtensions::GetExistingEntryOrNull(source, std::string("a")), 2);
  EXPECT_EQ(CoreDictionaryExtensions::GetExistingEntryOrNull(source, std::string("none")), 0);
  std::vector<int> values;
  CoreDictionaryExtensions::ForEachValue(source, [&values](int v) { values.push_back(v); });
  EXPECT_EQ(values, (std::vector<int>{1, 2}));
  const OrderedInts reordered{{"a", 2}, {"z", 1}};
  // Entries are matched by key, so a different order does not make two maps unequal.
  EXPECT_TRUE(CoreDictionaryExtensions::IsEqual(&source, &reordered, [](int x, int y) { return x == y; }));

  source.erase("z");
  OrderedInts copy;
  // Assigned to an existing map rather than constructed from the source, so it is copy assignment
  // that has to carry the freed slot over.
  copy = source;
  copy["n"] = 3;  // takes the freed first slot in the copy as in the original
  EXPECT_EQ(KeysOf(copy), "n,a");
  EXPECT_EQ(KeysOf(source), "a");
  EXPECT_TRUE(source.contains("a"));
  EXPECT_FALSE(source.contains("z"));
}

TEST(CoreListExtensionsTest, FastReverseReadsLazilyAndInRangeTakesAnyList) {
  std::vector<int> list{1, 2, 3};
  std::vector<int> seen;
  for (int v : CoreListExtensions::FastReverse(list)) seen.push_back(v);
  EXPECT_EQ(seen, (std::vector<int>{3, 2, 1}));
  std::vector<int> empty;
  for (int v : CoreListExtensions::FastReverse(empty)) ADD_FAILURE() << v;

  // The count is read when a pass starts, each element when reached.
  const auto reversed = CoreListExtensions::FastReverse(list);
  // Added after the reversed view was made, yet it comes out first in the pass below.
  list.push_back(4);
  seen.clear();
  for (int& v : reversed) {
    seen.push_back(v);
    list[0] = 10;  // seen by the last step
  }
  EXPECT_EQ(seen, (std::vector<int>{4, 3, 2, 10}));
  // The iterator is taken while four elements exist, so it points at an index that the clear
  // removes; reading it checks the bounds and throws.
  auto it = reversed.begin();
  list.clear();
  EXPECT_THROW(*it, std::out_of_range) << "gone elements are not read";

  // A deque shows that the range check does not depend on a vector.
  const std::deque<char> letters{'a', 'b'};
  const std::vector<std::pair<int64_t, bool>> cases = {{-1, false}, {0, true}, {1, true}, {2, false}};
  for (const auto& [index, inRange] : cases) {
    SCOPED_TRACE(index);
    EXPECT_EQ(CoreListExtensions::InRange(letters, index), inRange);
  }
}

TEST(CoreIEnumerableExtensionsTest, ForEachWithAndWithoutPositions) {
  const Strings items{"x", "y"};
  std::string seen;
  CoreIEnumerableExtensions::ForEach(items, [&seen](const std::string& s) { seen += s; });
  // A callback with two parameters also gets the position, counted from 0.
  CoreIEnumerableExtensions::ForEach(items, [&seen](int32_t i, const std::string& s) { seen += std::to_string(i) + s; });
  EXPECT_EQ(seen, "xy0x1y");
  // Calling an empty std::function would throw, so it has to be passed over. The same list comes
  // back by reference, which the address comparison proves.
  const std::function<void(const std::string&)> none;
  EXPECT_EQ(&CoreIEnumerableExtensions::ForEach(items, none), &items);
}

}  // namespace
