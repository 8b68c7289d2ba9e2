// Persistent emote data: packing and unpacking the piece indices (bad input refused or read as
// zeros), the per-layer bundle-id lists and the colours of the JSON options.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/charts/AvatarEmoteChartData.h"
#include "data/charts/ColorChartData.h"
#include "data/charts/ListChartData.h"
#include "data/defs/AvatarLookDefs.h"
#include "data/defs/ColorDef.h"
#include "data/defs/ListDef.h"
#include "engine/GameObject.h"
#include "support/TestRuntime.h"
#include "util/SharedUtils.h"

namespace {

using Indices = std::array<int32_t, 5>;

// Index i sits at bit 6 * i, the first one lowest. For {1, 2, 3, 0, 0} that is 1 + 2 * 64 + 3 *
// 4096 = 12417, and a lone 1 in the last place is 1 << 24 = 16777216. Five times 63 fills the low
// 30 bits, so the packed value stays a positive int32.
TEST(SharedUtilsEmotesTest, PacksFiveIndicesSixBitsEach) {
  struct Case {
    std::vector<int32_t> indices;
    int32_t packed;
  } cases[] = {{{1, 2, 3, 0, 0}, 12417}, {{63, 63, 63, 63, 63}, 1073741823}, {{0, 0, 0, 0, 0}, 0},
               {{0, 0, 0, 0, 1}, 16777216}, {{5, 0, 0, 0, 63}, 1056964613}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.packed);
    EXPECT_EQ(SharedUtils::GetIntFromPersistentEmoteIndices(c.indices), c.packed);
  }
}

// A single element is passed through without the six-bit limit: 64 comes back as 64 here, though
// the same value is refused as one of five. Nothing is logged either.
TEST(SharedUtilsEmotesTest, OneElementPacksAsTheElementItself) {
  TestRuntime t;
  struct Case {
    int32_t element;
    int32_t packed;
  } cases[] = {{0, 0}, {3, 3}, {63, 63}, {64, 64}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.element);
    const std::vector<int32_t> one{c.element};
    EXPECT_EQ(SharedUtils::GetIntFromPersistentEmoteIndices(one), c.packed);
  }
  EXPECT_FALSE(t.log().Contains("GetIntFromPersistentEmoteIndices"));
}

TEST(SharedUtilsEmotesTest, PackingRefusesIndicesOutOfRangeAndOtherCounts) {
  TestRuntime t;
  // 64 is the first value too large for six bits and -1 the first below the range, one tried at
  // each end of the list. The other rows have four, six and no elements.
  const std::vector<int32_t> cases[] = {{64, 0, 0, 0, 0}, {0, 0, 0, 0, -1}, {1, 2, 3, 4}, {1, 2, 3, 4, 5, 6}, {}};
  for (const auto& indices : cases) {
    SCOPED_TRACE(indices.size());
    // Cleared for each case so that an earlier message cannot satisfy this one's check.
    t.log().Clear();
    EXPECT_EQ(SharedUtils::GetIntFromPersistentEmoteIndices(indices), 0);
    // The log tells a refusal from a real result, since five zeros also pack to 0.
    EXPECT_TRUE(t.log().Contains("GetIntFromPersistentEmoteIndices"));
  }
}

// The text is read as a signed 32-bit number and cut into six-bit groups from the low end, so
// negative input still gives indices from 0 to 63. -12417 has the inverted bits of 12416, which is
// {0, 2, 3, 0, 0}, hence {63, 61, 60, 63, 63}. -2147483648 sets only bit 31, above the 30 bits in
// use, so it reads as zeros. Surrounding spaces are accepted; a comma, or a number too large for
// 32 bits, gives zeros.
TEST(SharedUtilsEmotesTest, UnpacksDecimalTextKeepingEveryIndexInRange) {
  struct Case {
    const char* text;
    Indices indices;
  } cases[] = {{"12417", {1, 2, 3, 0, 0}},
               {" 1073741823 ", {63, 63, 63, 63, 63}},
               {"-1", {63, 63, 63, 63, 63}},
               {"-2147483648", {0, 0, 0, 0, 0}},
               {"-12417", {63, 61, 60, 63, 63}},
               {"0", {0, 0, 0, 0, 0}},
               {"", {0, 0, 0, 0, 0}},
               {"abc", {0, 0, 0, 0, 0}},
               {"1,024", {0, 0, 0, 0, 0}},
               {"99999999999", {0, 0, 0, 0, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SharedUtils::GetPersistentEmoteIndicesFromInt(c.text), c.indices);
  }
}

// The three charts are linked by id: an emote def names list defs, whose refs are the bundle ids,
// while the colours are looked up separately from the JSON text. Registering each as the instance
// lets the static helpers find them.
class SharedUtilsEmotesChartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    emotes_ = Engine::GameObject::Create("emotes")->AddComponent<AvatarEmoteChartData>();
    emotes_->SetInstance();
    lists_ = Engine::GameObject::Create("lists")->AddComponent<ListChartData>();
    lists_->SetInstance();
    colors_ = Engine::GameObject::Create("colors")->AddComponent<ColorChartData>();
    colors_->SetInstance();
  }
  void AddList(const char* id, size_t entries) {
    auto def = std::make_shared<ListDef>();
    def->defID = id;
    // Entry i is named 9000 + i, so an expected id also tells its position: "9009" is entry 9.
    for (size_t i = 0; i < entries; ++i) def->refs.push_back(std::to_string(9000 + i));
    lists_->CacheDef(def);
  }
  // The position of a list id in this vector is the layer it fills.
  void AddEmote(const char* id, std::vector<std::string> lists) {
    auto def = std::make_shared<AvatarEmoteDef>();
    def->defID = id;
    def->persistentListsDefIDs = std::move(lists);
    emotes_->CacheDef(def);
  }
  void AddColor(const char* id, const char* text) {
    auto def = std::make_shared<ColorDef>();
    def->defID = id;
    def->_primaryColorString = text;
    colors_->CacheDef(def);
  }

  TestRuntime t_;
  AvatarEmoteChartData* emotes_ = nullptr;
  ListChartData* lists_ = nullptr;
  ColorChartData* colors_ = nullptr;
};

// Ten entries are padded with "-1" up to 64, and seventy are cut after "9063". An id without a
// list def leaves its layer empty instead of padded. The result has five layers although the emote
// names only three.
TEST_F(SharedUtilsEmotesChartTest, LayerListsHoldSixtyFourEntriesOrStayEmpty) {
  AddList("700", 10);
  AddList("701", 70);
  AddEmote("500", {"700", "701", "799"});
  const auto layers = SharedUtils::GetPersistentEmoteBundleIDsWithEmoteDefID("500");
  ASSERT_EQ(layers.size(), 5u);
  ASSERT_EQ(layers[0].size(), 64u);
  EXPECT_EQ(layers[0][0], "9000");
  EXPECT_EQ(layers[0][9], "9009");
  for (size_t k = 10; k < 64; ++k) EXPECT_EQ(layers[0][k], "-1") << k;
  ASSERT_EQ(layers[1].size(), 64u);
  EXPECT_EQ(layers[1][63], "9063");
  EXPECT_TRUE(layers[2].empty());  // names no list def
  EXPECT_TRUE(layers[3].empty());
  EXPECT_TRUE(layers[4].empty());
  // An unknown emote gives no layers at all, which differs from five empty ones, so a caller must
  // check the outer size before indexing.
  EXPECT_TRUE(SharedUtils::GetPersistentEmoteBundleIDsWithEmoteDefID("501").empty());
}

TEST_F(SharedUtilsEmotesChartTest, ColoursOnlyFromJsonWithAllThreeIds) {
  AddColor("31", "FF0000");
  AddColor("32", "00FF00");
  AddColor("33", "0000FF");
  const auto three = SharedUtils::GetColorsFromPersistentEmoteData(R"({"cID1":"31","cID2":"32","cID3":"33"})");
  ASSERT_TRUE(three);
  EXPECT_EQ(*three, (std::vector<Engine::Color>{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}}));
  // An id without a colour def is dropped and the others close up. Two colours come back for three
  // ids, so a colour's position no longer tells which id it came from.
  const auto missingDef = SharedUtils::GetColorsFromPersistentEmoteData(R"({"cID1":"31","cID2":"39","cID3":"33"})");
  ASSERT_TRUE(missingDef);
  EXPECT_EQ(*missingDef, (std::vector<Engine::Color>{{1, 0, 0, 1}, {0, 0, 1, 1}}));

  // These return no value at all, as opposed to an empty list. A packed number is not an object,
  // and each id must be a non-empty string, so null and the bare number 31 are refused as well.
  const char* none[] = {"", "not json", "12417", "[1,2]", R"({"cID1":"31","cID2":"32"})",
                        R"({"cID1":"31","cID2":"","cID3":"33"})", R"({"cID1":"31","cID2":null,"cID3":"33"})",
                        R"({"cID1":31,"cID2":"32","cID3":"33"})"};
  for (const char* text : none) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(SharedUtils::GetColorsFromPersistentEmoteData(text));
  }
}

}  // namespace
