// The chat dictionary on the sample chat databases (English, French): word checks, the
// misspelling map, the edit search with its weights, the cache and its bounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChartSession.h"
#include "data/charts/ChatChartData.h"
#include "util/TextUtf16.h"

namespace {

class ChatChartDataTest : public charttest::ChartSession {
 protected:
  void SetUp() override {
    ChatChartData::ResetStatics();
    charttest::ChartSession::SetUp();
  }
  void TearDown() override {
    charttest::ChartSession::TearDown();
    ChatChartData::ResetStatics();
  }
  static size_t Queries() { return ChatChartData::Stats().queries; }
};

std::vector<std::string> ChatEditTexts(std::u16string_view word, int32_t level) {
  std::vector<std::string> out;
  for (const std::u16string& edit : ChatChartData::Edits(word, level)) out.push_back(TextUtf16::ToUtf8(edit));
  return out;
}

TEST_F(ChatChartDataTest, WordsAreValidByTheirUsageFlags) {
  struct Case {
    const char* word;
    int32_t method;
    bool valid;
  };
  const Case cases[] = {
      {"hello", 0, true},  {"hello", 1, true},  {"hello", 7, true},  // UsageFlags 0
      {"garden", 0, true}, {"garden", 1, false},                    // UsageFlags 1: chat method 0 only
      {"Hello", 0, false}, {"zebra", 0, false}, {"", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.word) + " method " + std::to_string(c.method));
    EXPECT_EQ(ChatChartData::IsValidWord(c.word, c.method), c.valid);
  }
}

TEST_F(ChatChartDataTest, RowsReadTheirOwnColumns) {
  const auto friendDef = ChatChartData::GetDefWithDefID("friend", false);
  ASSERT_NE(friendDef, nullptr);
  EXPECT_EQ(friendDef->defID, "friend");
  EXPECT_EQ(friendDef->defName, "");
  EXPECT_EQ(friendDef->score, 4);
  EXPECT_FALSE(friendDef->chatOnly);
  // "freind,,frend": the empty part registers nothing.
  EXPECT_EQ(ChatChartData::MisspellingDef("freind"), friendDef);
  EXPECT_EQ(ChatChartData::MisspellingDef("frend"), friendDef);
  EXPECT_EQ(ChatChartData::MisspellingDef(""), nullptr);

  struct Case {
    const char* usageCell;  // nullptr: no such column
    bool chatOnly;
  };
  const Case cases[] = {{"0", false}, {"1", true}, {"2", true}, {nullptr, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.usageCell ? c.usageCell : "absent");
    auto def = std::make_shared<ChatDef>();
    def->headerNameToDataDict = {{"DefID", "Word"}, {"Weight", "2"}};
    if (c.usageCell) def->headerNameToDataDict["UsageFlags"] = c.usageCell;
    def->LoadEntry();
    EXPECT_EQ(def->defID, "Word") << "taken as written";
    EXPECT_EQ(def->chatOnly, c.chatOnly);
  }
  EXPECT_EQ(ChatDef::SplitMisspellings("teh,,hte"), (std::vector<std::string>{"teh", "hte"}));
  EXPECT_EQ(ChatDef::SplitMisspellings(",,"), (std::vector<std::string>{}));
}

TEST_F(ChatChartDataTest, EditsComeInGenerationOrder) {
  const std::vector<std::string> ab = ChatEditTexts(u"ab", 0);
  ASSERT_GE(ab.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(ab.begin(), ab.begin() + 5), (std::vector<std::string>{"b", "ba", "a", "ab", "bb"}));
  // 2 deletions, 1 transposition, 52 replacements and 78 insertions, less the repeats
  // (counted with a separate script).
  EXPECT_EQ(ab.size(), 130u);
  // The second level of a non-empty word is its deletions and transpositions only.
  EXPECT_EQ(ChatEditTexts(u"abc", 1), (std::vector<std::string>{"bc", "bac", "ac", "acb", "ab"}));
  const std::vector<std::string> empty = ChatEditTexts(u"", 1);
  ASSERT_EQ(empty.size(), 26u);
  EXPECT_EQ(empty.front(), "a");
  EXPECT_EQ(empty.back(), "z");
  // Letters, not bytes: "é" is one letter.
  EXPECT_EQ(ChatEditTexts(u"\u00e9", 0).front(), "");
}

// A surrogate pair is one letter: it is deleted, moved and replaced whole, and no candidate of
// either level holds a lone surrogate.
TEST_F(ChatChartDataTest, EditsTakeAnEmojiAsOneLetter) {
  const std::u16string word = u"\U0001F600a";
  for (const int32_t level : {0, 1}) {
    SCOPED_TRACE(level);
    const ChatChartData::EditSet edits = ChatChartData::Edits(word, level);
    ASSERT_FALSE(edits.empty());
    for (const std::u16string& edit : edits) {
      for (size_t i = 0; i < edit.size(); ++i) {
        const char16_t u = edit[i];
        if (u >= 0xD800 && u <= 0xDBFF) {
          ASSERT_TRUE(i + 1 < edit.size() && edit[i + 1] >= 0xDC00 && edit[i + 1] <= 0xDFFF) << TextUtf16::ToUtf8(edit);
          ++i;
        } else {
          ASSERT_FALSE(u >= 0xDC00 && u <= 0xDFFF) << "lone low surrogate at " << i;
        }
      }
    }
  }
  EXPECT_EQ(ChatEditTexts(word, 1), (std::vector<std::string>{"a", "a\U0001F600", "\U0001F600"}));
  const std::vector<std::string> first = ChatEditTexts(word, 0);
  // 2 deletions, 1 transposition, 52 replacements and 78 insertions, less one repeat (an "a"
  // inserted before or after the "a").
  EXPECT_EQ(first.size(), 132u);
  EXPECT_EQ(first[3], "aa") << "the first replacement takes the whole emoji";
  // The search finds a word one replaced letter away.
  EXPECT_EQ(ChatChartData::GetAutoCorrection("h\U0001F600llo", 0), "hello");
}

TEST_F(ChatChartDataTest, TheHeaviestCandidateWinsAndTheEarliestAmongEquals) {
  // "teh": "the" (weight 5) by transposition, "ten" (weight 9) by replacement.
  EXPECT_EQ(ChatChartData::GetAutoCorrection("teh", 0), "ten");
  // "dox": "box" (replacement at 0) and "dog" (replacement at 2) weigh 3 each.
  EXPECT_EQ(ChatChartData::GetAutoCorrection("dox", 0), "box");
  // Two edits away: a deletion of a deletion.
  EXPECT_EQ(ChatChartData::GetAutoCorrection("helloxq", 0), "hello");
  EXPECT_EQ(ChatChartData::GetAutoCorrection("", 0), "");
}

TEST_F(ChatChartDataTest, EqualWeightsPickTheTranspositionBeforeTheReplacement) {
  Start("French");
  // "mia": "mai" by transposition at 1, "mie" by replacement at 2, both weight 4.
  EXPECT_EQ(ChatChartData::GetAutoCorrection("mia", 0), "mai");
}

TEST_F(ChatChartDataTest, AFailedSearchIsCachedAndAnsweredWithoutAQuery) {
  EXPECT_EQ(ChatChartData::GetAutoCorrection("zzzzzzzz", 0), "zzzzzzzz");
  const size_t afterFirst = Queries();
  EXPECT_GE(afterFirst, 2u) << "both levels were searched";
  EXPECT_LE(ChatChartData::Stats().largestQuery, ChatChartData::kMaxIdsPerQuery);
  EXPECT_EQ(ChatChartData::GetAutoCorrection("zzzzzzzz", 0), "zzzzzzzz");
  EXPECT_EQ(ChatChartData::GetAutoCorrection("zzzzzzzz", 3), "zzzzzzzz") << "a failure is valid for every method";
  EXPECT_EQ(Queries(), afterFirst);
}

TEST_F(ChatChartDataTest, ChatOnlyAnswersAreSearchedAgainForOtherMethods) {
  ChatChartData::GetDefWithDefID("garden", false);  // registers "gardn"
  EXPECT_EQ(ChatChartData::GetAutoCorrection("gardn", 0), "garden") << "from the misspelling map";
  EXPECT_EQ(Queries(), 0u);
  // Method 1: the map's word is chat-only, so the search runs and finds no other word.
  EXPECT_EQ(ChatChartData::GetAutoCorrection("gardn", 1), "gardn");
  EXPECT_GT(Queries(), 0u);
  // A cached chat-only answer is not answered for method 1 either.
  EXPECT_EQ(ChatChartData::AdvancedAutoCorrect("gardem", 0), "garden");
  const size_t before = Queries();
  EXPECT_EQ(ChatChartData::AdvancedAutoCorrect("gardem", 1), "gardem");
  EXPECT_GT(Queries(), before);
}

TEST_F(ChatChartDataTest, LongWordsAreLeftAloneAndTheBoundIsASetting) {
  const std::string longWord(21, 'q');
  EXPECT_EQ(ChatChartData::GetAutoCorrection(longWord, 0), longWord);
  EXPECT_EQ(Queries(), 0u) << "no search beyond 20 units";
  // Twenty units of text that takes forty bytes are still searched.
  const std::string twenty = TextUtf16::ToUtf8(std::u16string(20, u'\u00e9'));
  EXPECT_EQ(ChatChartData::GetAutoCorrection(twenty, 0), twenty);
  EXPECT_GT(Queries(), 0u);

  Start("English", {{"chatAutoCorrectMaxWordLength", "3"}});
  ChatChartData::ResetStatics();
  EXPECT_EQ(ChatChartData::GetAutoCorrection("dogg", 0), "dogg");
  EXPECT_EQ(Queries(), 0u);
  EXPECT_EQ(ChatChartData::GetAutoCorrection("dgo", 0), "dog");
  Start("English", {{"chatAutoCorrectMaxWordLength", "x"}});
  EXPECT_EQ(ChatChartData::MaxCorrectedWordLength(), 20) << "a bad setting keeps the default";
}

TEST_F(ChatChartDataTest, ALanguageChangeEmptiesTheCacheAndTheMisspellings) {
  ChatChartData::GetDefWithDefID("friend", false);
  EXPECT_EQ(ChatChartData::GetAutoCorrection("teh", 0), "ten");
  EXPECT_EQ(ChatChartData::CachedWordCount(), 1u);
  Start("French");
  EXPECT_EQ(ChatChartData::GetAutoCorrection("frend", 0), "frend") << "the English misspelling is gone";
  EXPECT_EQ(ChatChartData::MisspellingDef("freind"), nullptr);
  EXPECT_EQ(ChatChartData::GetAutoCorrection("teh", 0), "teh") << "searched again in French";
}

TEST_F(ChatChartDataTest, TheCacheIsEmptiedWhenFull) {
  Start("English", {{"chatAutoCorrectCacheWords", "3"}});
  for (const char* word : {"teh", "dox", "zq", "hellp"}) ChatChartData::GetAutoCorrection(word, 0);
  EXPECT_EQ(ChatChartData::CachedWordCount(), 1u) << "the fourth word found the cache full";
  const size_t before = Queries();
  EXPECT_EQ(ChatChartData::GetAutoCorrection("hellp", 0), "hello");
  EXPECT_EQ(Queries(), before);
  EXPECT_EQ(ChatChartData::GetAutoCorrection("teh", 0), "ten");
  EXPECT_GT(Queries(), before) << "an emptied word is searched again";
}

}  // namespace
