/*
 * Pins down the results of the shared maths, list, text and distance helpers, with expected values
 * written inline or read from the vector file invariant_vectors.txt. The table loops run one
 * helper over many inputs, and loops over file rows also check how many rows they saw, so an empty
 * file cannot pass. The helpers are called as plain functions; the lowercase cache is the one
 * state a test clears, before and after its use. Tests that need scene objects construct a
 * TestRuntime first and keep it until they end.
 */
#include "util/core/CoreSharedUtils.h"

#include <gtest/gtest.h>

#include <map>

#include "support/VectorFile.h"
#include "util/TextUtf16.h"

namespace {

TEST(CoreSharedUtilsMaths, RangesAndPercentages) {
  // Map does not clamp: 15 in 0..10 is 1.5 of the way, giving 100 + 1.5 * 100 = 250. A reversed
  // target works too: -5 is -0.5 of the way, giving 200 - 0.5 * -100 = 250.
  EXPECT_FLOAT_EQ(CoreSharedUtils::Map(5, 0, 10, 100, 200), 150);
  EXPECT_FLOAT_EQ(CoreSharedUtils::Map(15, 0, 10, 100, 200), 250);
  EXPECT_FLOAT_EQ(CoreSharedUtils::Map(-5, 0, 10, 200, 100), 250);
  // The quotient and product are taken in double precision before the single rounding.
  EXPECT_EQ(CoreSharedUtils::Map(1, 0, 3, 0, 1), static_cast<float>(1.0 / 3.0));

  // The result is a fraction clamped to 0..1, not a number up to 100. An empty range such as 5..5
  // must give 0 instead of dividing by zero.
  struct {
    float current, minimum, maximum, want;
  } cases[] = {{5, 5, 5, 0}, {-2, 0, 10, 0}, {12, 0, 10, 1}, {2.5f, 0, 10, 0.25f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(CoreSharedUtils::GetPercentage(c.current, c.minimum, c.maximum), c.want);
  EXPECT_FLOAT_EQ(CoreSharedUtils::GetPercentage(3, 0, 4), 0.75f);

  // The percentage is clamped first, so -1 gives the lower bound 10 and 2 the upper bound 20.
  EXPECT_FLOAT_EQ(CoreSharedUtils::GetValueFromPercentage(0.25f, 10, 20), 12.5f);
  EXPECT_FLOAT_EQ(CoreSharedUtils::GetValueFromPercentage(-1, 10, 20), 10);
  EXPECT_FLOAT_EQ(CoreSharedUtils::GetValueFromPercentage(2, 10, 20), 20);
}

TEST(CoreSharedUtilsMaths, Parity) {
  // In C++ -3 % 2 is -1, so an oddness test written as "remainder equals 1" would fail here.
  EXPECT_TRUE(CoreSharedUtils::IsOdd(-3));
  EXPECT_TRUE(CoreSharedUtils::IsEven(-4));
  EXPECT_FALSE(CoreSharedUtils::IsOdd(-4));
  // A value with a fraction counts as odd: 2.5 leaves remainder 0.5, which is not zero.
  EXPECT_TRUE(CoreSharedUtils::IsOdd(2.5f));
  EXPECT_FALSE(CoreSharedUtils::IsEven(2.5f));
  EXPECT_TRUE(CoreSharedUtils::IsEven(4.0f));
  EXPECT_TRUE(CoreSharedUtils::IsEven(-4.0f));
  EXPECT_TRUE(CoreSharedUtils::IsOdd(-3.0f));
}

TEST(CoreSharedUtilsLists, InsertionSortIsStable) {
  // The letters record the input order, and the comparer looks at the numbers alone. Equal keys
  // must keep that order, so the three 2s come out as a, c, f.
  std::vector<std::pair<int, char>> items = {{2, 'a'}, {1, 'b'}, {2, 'c'}, {0, 'd'}, {1, 'e'}, {2, 'f'}};
  CoreSharedUtils::InsertionSort(&items, [](const auto& x, const auto& y) { return x.first - y.first; });
  const std::vector<std::pair<int, char>> want = {{0, 'd'}, {1, 'b'}, {1, 'e'}, {2, 'a'}, {2, 'c'}, {2, 'f'}};
  EXPECT_EQ(items, want);

  // A null list and an empty comparer both make the sort do nothing. Calling an empty
  // std::function would throw std::bad_function_call.
  CoreSharedUtils::InsertionSort<int>(nullptr, [](int, int) { return 0; });
  std::vector<int> untouched = {3, 1, 2};
  CoreSharedUtils::InsertionSort(&untouched, std::function<int(int, int)>());
  EXPECT_EQ(untouched, (std::vector<int>{3, 1, 2}));

  // Pairing stops at the shorter list: two numbers and three strings give two pairs, and "c" is
  // dropped.
  const auto pairs = CoreSharedUtils::MakeTupleList(std::vector<int>{1, 2}, std::vector<std::string>{"a", "b", "c"});
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[1], (std::pair<int, std::string>{2, "b"}));
}

TEST(CoreSharedUtilsText, FastToLowerCachesEachText) {
  // Cleared first so that the size of 1 checked below counts this test's text alone.
  CoreSharedUtils::ClearToLower();
  // The reference points at the cached string, so it must not be read after ClearToLower. The last
  // sigma becomes σ and not the word-final ς, because each letter is mapped without looking at its
  // neighbours.
  const std::string& a = CoreSharedUtils::FastToLower("Audio/MUSIC_Ünïcode_ΣΑΣ");
  EXPECT_EQ(a, "audio/music_ünïcode_σασ");
  EXPECT_EQ(&CoreSharedUtils::FastToLower("Audio/MUSIC_Ünïcode_ΣΑΣ"), &a);
  EXPECT_EQ(CoreSharedUtils::ToLowerCacheSize(), 1u);
  CoreSharedUtils::ClearToLower();
  EXPECT_EQ(CoreSharedUtils::ToLowerCacheSize(), 0u);
}

// The invariant case mapping of every UTF-16 unit, as the runtime gives it.
TEST(CoreSharedUtilsText, CaseMappingMatchesRuntime) {
  // Maps a UTF-16 unit to its lower and upper forms. Field 2 holds both as four hex digits each
  // with one separator between, hence the offsets 0 and 5.
  std::map<int, std::pair<int, int>> want;
  for (const auto& v : TestSupport::ReadVectorFile("invariant_vectors.txt")) {
    if (v.fields[0] != "case") continue;
    want[std::stoi(v.fields[1], nullptr, 16)] = {std::stoi(v.fields[2].substr(0, 4), nullptr, 16),
                                                 std::stoi(v.fields[2].substr(5, 4), nullptr, 16)};
  }
  ASSERT_GT(want.size(), 900u);
  int misses = 0;
  for (int c = 0; c < 0x10000; ++c) {
    // Surrogates are halves of a character and have no case mapping of their own.
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    // A unit absent from the file is expected to map to itself.
    const auto it = want.find(c);
    const int lower = it == want.end() ? c : it->second.first;
    const int upper = it == want.end() ? c : it->second.second;
    if (TextUtf16::ToLowerInvariant(static_cast<char16_t>(c)) != lower ||
        TextUtf16::ToUpperInvariant(static_cast<char16_t>(c)) != upper)
      ++misses;
  }
  EXPECT_EQ(misses, 0);
}

TEST(CoreSharedUtilsText, CaseInsensitiveContains) {
  // An empty part is found in any source, even an empty one. Case is matched letter by letter, so
  // "ß" does not equal "SS".
  struct {
    const char* source;
    const char* part;
    bool want;
  } cases[] = {{"Hello World", "WORLD", true}, {"Hello", "", true}, {"", "", true},  {"", "a", false},
               {"Straße", "STRASSE", false},   {"ÄPFEL", "äp", true}, {"abc", "abcd", false}};
  for (const auto& c : cases)
    EXPECT_EQ(CoreSharedUtils::CaseInsensitiveContains(c.source, c.part), c.want) << c.source << " / " << c.part;
}

TEST(CoreSharedUtilsText, PackedDefNames) {
  EXPECT_EQ(CoreSharedUtils::GetDefIDFromPackedName("12345 (GemIcon)"), "12345");
  EXPECT_EQ(CoreSharedUtils::GetDefNameFromPackedName("12345 (GemIcon)"), "GemIcon");
  EXPECT_EQ(CoreSharedUtils::GetDefNameFromPackedName("12345"), "12345");
  // With nothing inside or before the brackets, the whole text comes back as the ID.
  EXPECT_EQ(CoreSharedUtils::GetDefIDFromPackedName("()"), "()");
  EXPECT_EQ(CoreSharedUtils::GetDefNameFromPackedName(" 7 ( Name )"), "Name");
  // Either a shared ID or a shared name is enough: "12345 (A)" equals "12345 (B)" by ID, and "1
  // (Gem)" equals "2 (Gem)" by name.
  EXPECT_TRUE(CoreSharedUtils::ArePackedDefNamesEqual("12345", "12345 (GemIcon)"));
  EXPECT_TRUE(CoreSharedUtils::ArePackedDefNamesEqual("12345 (A)", "12345 (B)"));
  EXPECT_TRUE(CoreSharedUtils::ArePackedDefNamesEqual("1 (Gem)", "2 (Gem)"));
  EXPECT_FALSE(CoreSharedUtils::ArePackedDefNamesEqual("1 (Gem)", "2 (Coin)"));
}

TEST(CoreSharedUtilsText, RepairBundleIDString) {
  // The repair lowers the text, adds missing outer slashes and shortens double slashes in a single
  // pass. In "/a///b/" the first two slashes become one and the third stays, which leaves
  // "/a//b/".
  struct {
    const char* in;
    const char* want;
  } cases[] = {{"Audio//Music", "/audio/music/"}, {"/a///b/", "/a//b/"}, {"", "/"}, {"/", "/"},
               {"Levels_Forest", "/levels_forest/"}, {"X/", "/x/"}};
  for (const auto& c : cases) EXPECT_EQ(CoreSharedUtils::RepairBundleIDString(c.in), c.want) << c.in;
}

TEST(CoreSharedUtilsText, CleanForJSON) {
  struct {
    std::string in;
    std::string want;
  } cases[] = {{"", ""},
               {std::string(1, '\x01'), "\\u0001"},
               {"\x0b", "\\u000B"},
               {"\x1f", "\\u001F"},
               {"\"", "\\\""},
               {"a\\b/c", "a\\\\b\\/c"},
               {"\b\t\n\f\r", "\\b\\t\\n\\f\\r"},
               {"ünï €", "ünï €"}};
  for (const auto& c : cases) EXPECT_EQ(CoreSharedUtils::CleanForJSON(c.in), c.want);
}

TEST(CoreSharedUtilsText, FormatBytesToMegaBytes) {
  // The unit follows the size in steps of 1024, so 1536 is 1.5 KB. A negative count picks its unit
  // by magnitude and keeps its sign.
  EXPECT_EQ(CoreSharedUtils::FormatBytesToMegaBytes(int64_t{1024}), "1.0 KB");
  EXPECT_EQ(CoreSharedUtils::FormatBytesToMegaBytes(int64_t{0}), "0.0 bytes");
  EXPECT_EQ(CoreSharedUtils::FormatBytesToMegaBytes(int64_t{500}), "500.0 bytes");
  EXPECT_EQ(CoreSharedUtils::FormatBytesToMegaBytes(int32_t{1536}), "1.5 KB");
  EXPECT_EQ(CoreSharedUtils::FormatBytesToMegaBytes(1536.9f), "1.5 KB");
  EXPECT_EQ(CoreSharedUtils::FormatBytesToMegaBytes(int64_t{-1536}), "-1.5 KB");
  EXPECT_THROW(CoreSharedUtils::FormatBytesToMegaBytes(int64_t{1}, -1), std::out_of_range);

  int checked = 0;
  for (const auto& v : TestSupport::ReadVectorFile("invariant_vectors.txt")) {
    if (v.fields[0].rfind("bytes:", 0) != 0) continue;
    // Skips the six characters of "bytes:", leaving the number of decimals.
    const int decimals = std::stoi(v.fields[0].substr(6));
    EXPECT_EQ(CoreSharedUtils::FormatBytesToMegaBytes(static_cast<int64_t>(std::stoll(v.fields[1])), decimals), v.fields[2])
        << v.fields[1] << " with " << decimals;
    ++checked;
  }
  // Without this count, a file lacking matching rows would pass with nothing compared.
  EXPECT_GT(checked, 1000);
}

}  // namespace

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"

namespace {

TEST(CoreSharedUtilsMaths, VectorMapsAndDistances) {
  // Each axis maps the same 5 through its own ranges: x is halfway to 150, y is 5/20 = 0.25, and z
  // runs backwards, (5 - 10) / (0 - 10) = 0.5, giving -5.
  const Engine::Vector3 m = CoreSharedUtils::Map(5, Engine::Vector3{0, 0, 10}, Engine::Vector3{10, 20, 0},
                                                 Engine::Vector3{100, 0, 0}, Engine::Vector3{200, 1, -10});
  EXPECT_FLOAT_EQ(m.x, 150);
  EXPECT_FLOAT_EQ(m.y, 0.25f);
  EXPECT_FLOAT_EQ(m.z, -5);
  const Engine::Vector2 v = CoreSharedUtils::Map(15, Engine::Vector2{0, 0}, Engine::Vector2{10, 10}, Engine::Vector2{0, 0},
                                                 Engine::Vector2{1, 2});
  EXPECT_FLOAT_EQ(v.x, 1.5f);
  EXPECT_FLOAT_EQ(v.y, 3.0f);

  EXPECT_FLOAT_EQ(CoreSharedUtils::GetDistance(Engine::Vector3{0, 0, 0}, Engine::Vector3{3, 4, 0}), 5);
  EXPECT_FALSE(CoreSharedUtils::WithinDistance(Engine::Vector3{0, 0, 0}, Engine::Vector3{3, 4, 0}, 5));  // strictly below
  EXPECT_TRUE(CoreSharedUtils::WithinDistance(Engine::Vector3{0, 0, 0}, Engine::Vector3{3, 4, 0}, 5.01f));

  TestRuntime rt;
  auto* a = Engine::GameObject::Create("a")->transform();
  auto* b = Engine::GameObject::Create("b")->transform();
  b->SetPosition({0, 2, 0});
  EXPECT_FLOAT_EQ(CoreSharedUtils::GetDistance(*a, *b), 2);
  EXPECT_TRUE(CoreSharedUtils::WithinDistance(a, b, 3));
  // A null transform counts as out of range.
  EXPECT_FALSE(CoreSharedUtils::WithinDistance(a, nullptr, 3));
}

TEST(CoreSharedUtilsLists, SortAlphabeticallyIgnoresCaseFirst) {
  TestRuntime rt;
  std::vector<Engine::Transform*> list;
  for (const char* name : {"banana", "Apple", "apple", "Cherry", "apricot"})
    list.push_back(Engine::GameObject::Create(name)->transform());
  std::vector<std::string> names;
  for (auto* t : CoreSharedUtils::SortAlphabetically(list)) names.push_back(t->gameObject()->name());
  // Case only breaks ties, lowercase first. By code units the capitals "Apple" and "Cherry" would
  // lead the list.
  EXPECT_EQ(names, (std::vector<std::string>{"apple", "Apple", "apricot", "banana", "Cherry"}));
}

// Culture order, not code units: accented letters sort with their base letter, not after "z".
TEST(CoreSharedUtilsLists, SortAlphabeticallyKeepsAccentedLettersWithTheirBase) {
  TestRuntime rt;
  std::vector<Engine::Transform*> list;
  // The literal is split after \xA9 because a hex escape takes every hex digit that follows, and
  // the "c" of "clair" is one.
  for (const char* name : {"zebra", "\xC3\xA9" "clair", "Eclair", "eclair", "\xC3\x84pfel", "Apfel", "Zo\xC3\xAB", "b-2", "b1"})
    list.push_back(Engine::GameObject::Create(name)->transform());
  std::vector<std::string> names;
  for (auto* t : CoreSharedUtils::SortAlphabetically(list)) names.push_back(t->gameObject()->name());
  // An accent outweighs case, so "éclair" follows both "eclair" and "Eclair". The hyphen does not
  // lead the comparison, so "b1" precedes "b-2".
  EXPECT_EQ(names, (std::vector<std::string>{"Apfel", "\xC3\x84pfel", "b1", "b-2", "eclair", "Eclair", "\xC3\xA9" "clair",
                                              "zebra", "Zo\xC3\xAB"}));
}

}  // namespace
